#include "display_cycle.h"

#include "cp1256.h"

namespace elnuv {

std::u16string DisplayCycle::fallbackPhrase() {
    // "سبحان الله", kept as Windows-1256 like the reminder lines.
    return cp1256ToUtf16("\xD3\xC8\xCD\xC7\xE4 \xC7\xE1\xE1\xE5");
}

void DisplayCycle::ensurePlaced() {
    if (placed_)
        return;
    placed_ = true;
    left_ = port_.frameWidth() - kEdgeGap;
    top_ = port_.frameHeight() - port_.bubbleHeight() - kEdgeGap;
    port_.place(left_, top_);
}

void DisplayCycle::tick() {
    ensurePlaced();
    const int current = port_.interval();
    if (current == interval::kDue || current == interval::kWaiting)
        bringIn();
    else
        takeOut();
}

void DisplayCycle::step(int left, std::chrono::milliseconds pause) {
    pace_.stepStarts();
    left_ = left;
    port_.place(left_, top_);
    pace_.pause(pause);
}

void DisplayCycle::bringIn() {
    DisplayLine line = lines_.nextLine();
    if (line.text.empty()) {
        line.text = fallbackPhrase();
        line.length = line.text.size();
    }
    port_.showText(line.text);
    // Mapped where the slide starts, already holding its line, so that nothing
    // else is ever seen in it.
    if (!shown_) {
        port_.showWindow();
        shown_ = true;
    }
    cues_.play(Cue::In);

    // Already in (a next-line request while shown): the loop does nothing.
    for (int n = 1; left_ >= port_.frameWidth() - port_.bubbleWidth(); ++n)
        step(left_ - n, kSlideInPause);
    // By the whole line, not the text box: a long line is shown only in part.
    port_.setInterval(line.length < kLongLine ? interval::kShowShort : interval::kShowLong);
}

void DisplayCycle::slideOut() {
    for (int n = 1; left_ <= port_.frameWidth(); ++n)
        step(left_ + n, kSlideOutPause);
    if (shown_) {
        port_.hideWindow();
        shown_ = false;
    }
}

void DisplayCycle::takeOut() {
    cues_.play(Cue::Out);
    slideOut();
    port_.setInterval(interval::kWaiting);
}

void DisplayCycle::closeEarly() {
    // The chevron slides first and sounds after.
    slideOut();
    cues_.play(Cue::Out);
    port_.setInterval(interval::kWaiting);
}

} // namespace elnuv
