#pragma once

#include <chrono>
#include <optional>

namespace elnuv {

// The time and the thread's sleep, as the slides see them; faked in tests.
class PaceClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~PaceClock() = default;
    virtual TimePoint now() = 0;
    // Blocks the thread until the time given; returns at once if it has passed.
    virtual void sleepUntil(TimePoint when) = 0;
};

// The steady clock and a plain sleep of the thread.
PaceClock& systemPaceClock();

// The pauses between the steps of a slide. The pauses of one slide follow each
// other closely: each is counted from where the last one was due to end, so
// the time spent moving and painting does not add up over the steps. A pause
// long after the last starts afresh from the start of the step just made:
// counted from its end, the first pause would hold every later step back by
// the time that step took.
class SlidePace {
public:
    explicit SlidePace(PaceClock& clock = systemPaceClock()) : clock_(clock) {}

    // Called as each step begins, before the window moves.
    void stepStarts();
    // Called after the step: sleeps until the next one is due.
    void pause(std::chrono::milliseconds length);

private:
    PaceClock& clock_;
    PaceClock::TimePoint stepStart_{};
    std::optional<PaceClock::TimePoint> pauseEnd_; // none before the first pause
};

} // namespace elnuv
