#pragma once

#include "bubble_track.h"
#include "cue.h"
#include "quiet.h"
#include "reminder_list.h"
#include "slide_pace.h"

#include <string>

namespace elnuv {

// The timer's intervals: its countdown to the cycle's next step.
namespace interval {
constexpr int kDue = 1;          // bring a line in at the next tick
constexpr int kShowShort = 7000; // showing a line shorter than kLongLine
constexpr int kShowLong = 10000; // showing a long line
constexpr int kMinute = 60000;
constexpr int kWaiting = 5 * kMinute; // the usual wait until the next line
} // namespace interval

constexpr size_t kLongLine = 100; // UTF-16 units
constexpr std::chrono::milliseconds kSlideInPause{15};
constexpr std::chrono::milliseconds kSlideOutPause{20};

// What a face gives the cycle: the bubble window and its timer. The cycle
// decides everything; the face only draws and counts down.
class CyclePort {
public:
    virtual ~CyclePort() = default;

    // The bubble's monitor and its work area, read at every use.
    virtual BubbleArea bubbleArea() const = 0;
    virtual int bubbleWidth() const = 0;
    virtual int bubbleHeight() const = 0;

    // Moves the window and paints it at once, so that every step is seen.
    virtual void place(int left, int top) = 0;
    // Puts the text into the bubble's box and draws it at once.
    virtual void showText(const std::u16string& text) = 0;
    // Maps and unmaps the window, where it stands.
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;

    // The timer's interval. Setting the value it has changes nothing; a new
    // value starts the countdown afresh.
    virtual int interval() const = 0;
    virtual void setInterval(int ms) = 0;
    // Stopped while a line is held, so that nothing ticks meanwhile; started
    // again with the countdown it has.
    virtual void setTimerRunning(bool) {}
};

// What the cycle reads from the live settings, at each use.
class CycleChoices {
public:
    virtual ~CycleChoices() = default;
    virtual int everyMinutes() const = 0;
    // Whether a line that falls due waits while the user is busy (full
    // screen or Do Not Disturb). A locked screen holds it in any case.
    virtual bool waitWhileFullScreen() const = 0;
};

// Five minutes, and a line that falls due waits while the user is busy.
const CycleChoices& defaultCycleChoices();

// The bubble's display cycle: due -> showing (7 or 10 s) -> waiting (the
// chosen minutes) -> due ... A line that falls due by itself while the
// desktop is quiet (the screen locked; full screen or Do Not Disturb, as the
// settings say) is held until that ends, and then that one line comes; one
// the user asked for comes at once. The window is mapped only while a line is
// in or sliding: beyond the work area's right edge there may be another monitor.
class DisplayCycle {
public:
    enum class Phase {
        Due,       // by itself: at start, or the wait has ended
        Requested, // asked for by the user
        Showing,
        Waiting,
        Held, // due, but the desktop is quiet
    };

    DisplayCycle(CyclePort& port, ReminderList& lines, CueSink& cues,
                 PaceClock& clock = systemPaceClock(),
                 const CycleChoices& choices = defaultCycleChoices(),
                 QuietSource& quiet = neverQuiet())
        : port_(port), lines_(lines), cues_(cues), choices_(choices), quiet_(quiet), pace_(clock) {}

    // The start position, just beyond the work area's right edge (see
    // bubbleTrack). Only the first call places the bubble; later ones leave a
    // shown line where it is.
    void ensurePlaced();

    // One timer tick: bring a line in when due or waiting, else take it out.
    void tick();

    // The chevron: out at once, then wait.
    void closeEarly();

    // Shows the next line at the next tick, quiet or not; a second request
    // changes nothing.
    void requestNextLine();

    // The face's word that the quiet may have ended, or the setting changed:
    // a held line comes when nothing holds it any more.
    void quietMayHaveChanged();

    Phase phase() const { return phase_; }

    // Shown in place of an empty line.
    static std::u16string fallbackPhrase();

private:
    bool mustHold();
    void hold();
    void release(Phase next);
    void bringIn();
    void takeOut();
    void slideOut();
    void startWaiting();
    void step(int left, std::chrono::milliseconds pause);
    BubbleTrack track() const;

    CyclePort& port_;
    ReminderList& lines_;
    CueSink& cues_;
    const CycleChoices& choices_;
    QuietSource& quiet_;
    SlidePace pace_;
    Phase phase_ = Phase::Due;
    bool placed_ = false;
    bool shown_ = false;
    int left_ = 0;
    int top_ = 0;
};

} // namespace elnuv
