#include "cycle_timer.h"

CycleTimer::CycleTimer(int intervalMs, QObject* parent) : QObject(parent) {
    // Five minutes must stay five minutes: a coarse timer may fire 5% early.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &CycleTimer::timeout);
}

void CycleTimer::setInterval(int ms) {
    if (ms == timer_.interval())
        return;
    timer_.setInterval(ms); // restarts a running countdown
}

void CycleTimer::setEnabled(bool on) {
    if (on == timer_.isActive())
        return;
    if (on)
        timer_.start();
    else
        timer_.stop();
}
