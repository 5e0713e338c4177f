#include "display_cycle.h"

#include "cp1256.h"

#include <algorithm>

namespace elnuv {

const CycleChoices& defaultCycleChoices() {
    struct Defaults : CycleChoices {
        int everyMinutes() const override { return interval::kWaiting / interval::kMinute; }
        bool waitWhileFullScreen() const override { return true; }
    };
    static const Defaults defaults;
    return defaults;
}

QuietSource& neverQuiet() {
    struct Never : QuietSource {
        Quiet quiet(bool) override { return {}; }
    };
    static Never never;
    return never;
}

std::u16string DisplayCycle::fallbackPhrase() {
    // "سبحان الله", kept as Windows-1256 like the reminder lines.
    return cp1256ToUtf16("\xD3\xC8\xCD\xC7\xE4 \xC7\xE1\xE1\xE5");
}

void DisplayCycle::ensurePlaced() {
    if (placed_)
        return;
    placed_ = true;
    const BubbleTrack t = track();
    left_ = t.startLeft;
    top_ = t.top;
    port_.place(left_, top_);
}

BubbleTrack DisplayCycle::track() const {
    return bubbleTrack(port_.bubbleArea(), port_.bubbleWidth(), port_.bubbleHeight());
}

void DisplayCycle::tick() {
    ensurePlaced();
    switch (phase_) {
    case Phase::Showing:
        takeOut();
        return;
    case Phase::Requested:
        bringIn();
        return;
    case Phase::Due:
    case Phase::Waiting:
        if (mustHold())
            hold();
        else
            bringIn();
        return;
    case Phase::Held:
        // Only where the face cannot stop its timer.
        if (!mustHold()) {
            release(Phase::Due);
            bringIn();
        }
        return;
    }
}

void DisplayCycle::requestNextLine() {
    if (phase_ == Phase::Held)
        release(Phase::Requested);
    phase_ = Phase::Requested;
    port_.setInterval(interval::kDue);
    port_.setTimerRunning(true);
}

void DisplayCycle::quietMayHaveChanged() {
    if (phase_ != Phase::Held || mustHold())
        return;
    // Through the timer, so that the slide does not run inside the face's
    // event handling.
    release(Phase::Due);
    port_.setInterval(interval::kDue);
    port_.setTimerRunning(true);
}

bool DisplayCycle::mustHold() {
    // The setting first: while it is off, busy is not asked for.
    const bool wait = choices_.waitWhileFullScreen();
    const Quiet now = quiet_.quiet(wait);
    return now.away || (wait && now.busy);
}

void DisplayCycle::hold() {
    phase_ = Phase::Held;
    // Nothing ticks while held: the face says when the quiet may have ended.
    port_.setTimerRunning(false);
    quiet_.follow(true);
}

void DisplayCycle::release(Phase next) {
    quiet_.follow(false);
    phase_ = next;
}

void DisplayCycle::step(int left, std::chrono::milliseconds pause) {
    pace_.stepStarts();
    left_ = left;
    port_.place(left_, top_);
    pace_.pause(pause);
}

void DisplayCycle::bringIn() {
    // The one look at thekr.txt, and only here: waiting costs nothing.
    lines_.followFile();
    DisplayLine line = lines_.nextLine();
    if (line.text.empty()) {
        line.text = fallbackPhrase();
        line.length = line.text.size();
    }
    port_.showText(line.text);
    const BubbleTrack t = track();
    // Mapped where the slide starts, already holding its line, so that nothing
    // else is ever seen in it.
    if (!shown_) {
        // The taskbar, the scale or the monitor may have changed while it was
        // out: it comes in along the row they give now, from outside.
        const int left =
            left_ < t.startLeft || left_ > t.outLeft + port_.bubbleWidth() ? t.startLeft : left_;
        if (left != left_ || t.top != top_) {
            left_ = left;
            top_ = t.top;
            port_.place(left_, top_);
        }
        port_.showWindow();
        shown_ = true;
    }
    cues_.play(Cue::In);

    // Already in (a next-line request while shown): the loop does nothing.
    // Steps of 1, 2, 3 ... px; the last one stops at the resting place.
    for (int n = 1; left_ > t.restLeft; ++n)
        step(std::max(left_ - n, t.restLeft), kSlideInPause);
    // By the whole line, not the text box: a long line is shown only in part.
    phase_ = Phase::Showing;
    port_.setInterval(line.length < kLongLine ? interval::kShowShort : interval::kShowLong);
}

void DisplayCycle::slideOut() {
    const int out = track().outLeft;
    for (int n = 1; left_ <= out; ++n)
        step(left_ + n, kSlideOutPause);
    if (shown_) {
        port_.hideWindow();
        shown_ = false;
    }
}

void DisplayCycle::takeOut() {
    // The screen locked while the line was in: it goes without a sound.
    if (!quiet_.quiet(false).away)
        cues_.play(Cue::Out);
    slideOut();
    startWaiting();
}

void DisplayCycle::closeEarly() {
    // The chevron slides first and sounds after.
    slideOut();
    cues_.play(Cue::Out);
    startWaiting();
}

void DisplayCycle::startWaiting() {
    // The pace as chosen now: a change made during a wait counts from the next.
    phase_ = Phase::Waiting;
    port_.setInterval(choices_.everyMinutes() * interval::kMinute);
}

} // namespace elnuv
