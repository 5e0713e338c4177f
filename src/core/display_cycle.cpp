#include "display_cycle.h"

#include "cp1256.h"

namespace elnuv {

std::u16string DisplayCycle::fallbackPhrase() {
    // "سبحان الله", kept as Windows-1256 like the reminder lines.
    return cp1256ToUtf16("\xD3\xC8\xCD\xC7\xE4 \xC7\xE1\xE1\xE5");
}

void DisplayCycle::placeAtStart() {
    port_.moveTo(port_.frameWidth() - kEdgeGap,
                 port_.frameHeight() - port_.bubbleHeight() - kEdgeGap);
}

void DisplayCycle::tick() {
    const int current = port_.interval();
    if (current == interval::kDue || current == interval::kWaiting)
        bringIn();
    else
        takeOut();
}

void DisplayCycle::bringIn() {
    DisplayLine line = port_.nextLine();
    if (line.text.empty()) {
        line.text = fallbackPhrase();
        line.length = line.text.size();
    }
    port_.setText(line.text);
    port_.playCue("in");

    // Already in (a next-line request while shown): the loop does nothing.
    int left = port_.left();
    for (int step = 1; left >= port_.frameWidth() - port_.bubbleWidth(); ++step) {
        left -= step;
        port_.moveTo(left, port_.top());
        port_.sleepMs(kSlideInPauseMs);
    }
    // By the whole line, not the text box: a long line is shown only in part.
    port_.setInterval(line.length < kLongLine ? interval::kShowShort : interval::kShowLong);
}

void DisplayCycle::slideOut() {
    int left = port_.left();
    for (int step = 1; left <= port_.frameWidth(); ++step) {
        left += step;
        port_.moveTo(left, port_.top());
        port_.sleepMs(kSlideOutPauseMs);
    }
}

void DisplayCycle::takeOut() {
    port_.playCue("out");
    slideOut();
    port_.setInterval(interval::kWaiting);
}

void DisplayCycle::closeEarly() {
    // The chevron slides first and sounds after.
    slideOut();
    port_.playCue("out");
    port_.setInterval(interval::kWaiting);
}

} // namespace elnuv
