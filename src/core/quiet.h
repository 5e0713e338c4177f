#pragma once

namespace elnuv {

// What the desktop says of the user when a line falls due.
struct Quiet {
    // The screen is locked, or this session is not the one in front: no
    // line comes by itself and no cue sounds, whatever the settings say.
    bool away = false;
    // A full-screen window, a presentation, or the desktop's Do Not
    // Disturb: a line waits while the settings ask for that.
    bool busy = false;
};

// Where the display cycle learns of quiet: the desktop's own states, as the
// platform's watchers follow them. What may have changed them is told to
// DisplayCycle::quietMayHaveChanged() by the face.
class QuietSource {
public:
    virtual ~QuietSource() = default;

    // With `askBusy` false the busy states are not wanted, and what finding
    // them out would cost is not spent.
    virtual Quiet quiet(bool askBusy) = 0;

    // On while a line is held: the source then also tells of changes it
    // does not follow otherwise (the state of the window in front).
    virtual void follow(bool) {}
};

// Never quiet: where the desktop cannot tell.
QuietSource& neverQuiet();

} // namespace elnuv
