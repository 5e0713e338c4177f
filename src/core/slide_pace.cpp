#include "slide_pace.h"

#include <thread>

namespace elnuv {

namespace {

class SystemPaceClock : public PaceClock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
};

} // namespace

PaceClock& systemPaceClock() {
    static SystemPaceClock clock;
    return clock;
}

void SlidePace::stepStarts() {
    stepStart_ = clock_.now();
}

void SlidePace::pause(std::chrono::milliseconds length) {
    const auto now = clock_.now();
    if (!pauseEnd_ || now - *pauseEnd_ > length)
        // A step that itself took longer than a pause cannot be made up for:
        // the next one is due a whole pause after it ended.
        pauseEnd_ = now - stepStart_ < length ? stepStart_ : now;
    *pauseEnd_ += length;
    clock_.sleepUntil(*pauseEnd_);
}

} // namespace elnuv
