#pragma once

#include "slide_pace.h"

#include <chrono>
#include <functional>

namespace elnuv::testing {

// Time moves only when the slide sleeps (or a test moves it): painting takes
// none, and a pause is slept whole unless `oversleep` makes the next wake late.
class FakeClock : public PaceClock {
public:
    TimePoint t = TimePoint{} + std::chrono::hours(1);
    std::chrono::milliseconds slept{0};
    std::chrono::milliseconds oversleep{0};
    // Hears each pause once it is slept: to log it, or to see where a window stands.
    std::function<void()> onSleep;

    TimePoint now() override { return t; }
    void sleepUntil(TimePoint when) override {
        if (when > t) {
            slept += std::chrono::duration_cast<std::chrono::milliseconds>(when - t);
            t = when;
        }
        t += oversleep;
        oversleep = std::chrono::milliseconds(0);
        if (onSleep)
            onSleep();
    }
};

} // namespace elnuv::testing
