#include "slide_pace.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace elnuv;
using namespace std::chrono_literals;

namespace {

using Ms = std::chrono::milliseconds::rep;

struct PaceTest : ::testing::Test {
    elnuv::testing::FakeClock clock;
    SlidePace pace{clock};

    // Runs a slide of `steps` steps, each painting for `paint(step)` ms, and
    // gives the start of each step after the first, counted from the first.
    std::vector<Ms> slide(int steps, std::chrono::milliseconds pauseLength,
                          const std::function<Ms(int)>& paint) {
        std::vector<Ms> starts;
        const auto first = clock.t;
        for (int step = 1; step <= steps; ++step) {
            if (step > 1)
                starts.push_back(
                    std::chrono::duration_cast<std::chrono::milliseconds>(clock.t - first).count());
            pace.stepStarts();
            clock.t += std::chrono::milliseconds(paint(step));
            pace.pause(pauseLength);
        }
        return starts;
    }

    static std::vector<Ms> every(Ms ms, int count) {
        std::vector<Ms> due;
        for (int i = 1; i <= count; ++i)
            due.push_back(ms * i);
        return due;
    }
};

} // namespace

TEST_F(PaceTest, StepsAreDueEveryPauseFromTheSlidesStart) {
    for (const auto pauseLength : {15ms, 20ms}) {
        clock.t += 5min;
        EXPECT_EQ(slide(23, pauseLength, [](int) { return 4; }), every(pauseLength.count(), 22))
            << pauseLength.count() << " ms";
    }
}

TEST_F(PaceTest, ALateStepDoesNotDelayTheRest) {
    // Step 5 paints for 12 of its 15 ms and step 9 wakes 9 ms late and paints
    // for 5: both still end before the next step is due.
    const auto starts = slide(22, 15ms, [this](int step) {
        if (step == 8)
            clock.oversleep = 9ms;
        return step == 5 ? 12 : 2;
    });
    EXPECT_EQ(starts[8 - 1], 8 * 15 + 9) << "step 9 woke late";
    auto expected = every(15, 21);
    expected[8 - 1] += 9;
    EXPECT_EQ(starts, expected);
}

TEST_F(PaceTest, FirstPauseAfterAGapStartsFromItsStep) {
    slide(22, 15ms, [](int) { return 3; });
    clock.t += 300s;
    // Counted from the start of the slide's first step, not from its end nor
    // from where the last slide's pauses ended.
    EXPECT_EQ(slide(23, 20ms, [](int) { return 6; }), every(20, 22));
}

TEST_F(PaceTest, AStepLongerThanAPauseMovesTheRestBack) {
    // The fourth step paints for 50 ms: the fifth comes one pause after that.
    const auto starts = slide(8, 15ms, [](int step) { return step == 4 ? 50 : 1; });
    EXPECT_EQ(starts, (std::vector<Ms>{15, 30, 45, 110, 125, 140, 155}));
    // The same for the first step of a slide.
    clock.t += 300s;
    EXPECT_EQ(slide(4, 20ms, [](int step) { return step == 1 ? 30 : 1; }),
              (std::vector<Ms>{50, 70, 90}));
}
