#include "cycle_timer.h"

#include <QTest>

#include <gtest/gtest.h>

// The same interval again keeps the countdown going; a new one restarts it.
TEST(CycleTimer, OnlyANewIntervalRestartsTheCountdown) {
    CycleTimer timer(400);
    timer.setEnabled(true);
    QTest::qWait(150);
    timer.setInterval(400);
    EXPECT_LE(timer.remainingTime(), 260);
    timer.setInterval(500);
    EXPECT_GT(timer.remainingTime(), 400);
    timer.setEnabled(true);
    EXPECT_GT(timer.remainingTime(), 400) << "enabling an enabled timer changes nothing";
}
