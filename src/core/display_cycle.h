#pragma once

#include "reminder_list.h"

#include <string>
#include <string_view>

namespace elnuv {

// The timer's interval is the cycle's state.
namespace interval {
constexpr int kDue = 1;          // bring a line in at the next tick
constexpr int kShowShort = 7000; // showing a line shorter than kLongLine
constexpr int kShowLong = 10000; // showing a long line
constexpr int kWaiting = 300000; // five minutes until the next line
} // namespace interval

constexpr size_t kLongLine = 100; // UTF-16 units
constexpr int kEdgeGap = 7;       // the bubble's offset from the screen frame
constexpr int kSlideInPauseMs = 15;
constexpr int kSlideOutPauseMs = 20;

// What the cycle drives: the bubble window, its timer, the reminder lines and
// the sound cues. Implemented by the bubble window; faked in tests.
class CyclePort {
public:
    virtual ~CyclePort() = default;

    // The screen frame, read at every use.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;

    virtual int bubbleWidth() const = 0;
    virtual int bubbleHeight() const = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    // Moves the bubble and paints it at once, so that every step is seen.
    virtual void moveTo(int left, int top) = 0;

    // Puts the text into the bubble and draws it at once; reads it back.
    virtual void setText(const std::u16string& text) = 0;
    virtual std::u16string text() const = 0;

    // The next reminder line: the start that is shown, and the whole line's
    // length. Empty for an empty line.
    virtual DisplayLine nextLine() = 0;
    virtual void playCue(std::string_view kind) = 0;

    virtual int interval() const = 0;
    virtual void setInterval(int ms) = 0;

    // A plain, blocking pause of the one thread.
    virtual void sleepMs(int ms) = 0;
};

// The bubble's display cycle: due -> showing (7 or 10 s) -> waiting (5 min).
class DisplayCycle {
public:
    explicit DisplayCycle(CyclePort& port) : port_(port) {}

    // The start position, just beyond the right edge of the frame with the
    // lower edge 7 px above the frame's bottom.
    void placeAtStart();

    // One timer tick: bring a line in when due or waiting, else take it out.
    void tick();

    // The chevron: out at once, then wait five minutes.
    void closeEarly();

    // Shows the next line at the next tick; a second request changes nothing.
    void requestNextLine() { port_.setInterval(interval::kDue); }

    // Shown in place of an empty line.
    static std::u16string fallbackPhrase();

private:
    void bringIn();
    void takeOut();
    void slideOut();

    CyclePort& port_;
};

} // namespace elnuv
