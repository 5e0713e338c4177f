#pragma once

#include "bubble_track.h"

#include <windows.h>

#include <vector>

// One monitor as the program's windows see it, in physical pixels.
struct MonitorFacts {
    RECT monitor{};
    RECT work{}; // less the taskbar, unless the taskbar hides itself
    UINT dpi = 96;
    std::vector<elnuv::AutoHiddenBar> autoHidden; // bars on its edges that hide themselves
};

// What the windows learn of the screen, the monitors and their look: from
// the system, or from a test's stand-in.
class ScreenFacts {
public:
    virtual ~ScreenFacts() = default;
    virtual MonitorFacts primary() const = 0;
    // The monitor that holds the mouse pointer; the primary one if none does.
    virtual MonitorFacts underPointer() const = 0;
    // How far a maximized window's outer size reaches past the work area's
    // right and bottom edges at 96 DPI: twice its frame's thickness.
    virtual int frameOverhang() const = 0;
    // The user's high-contrast theme is on.
    virtual bool highContrast() const = 0;
};

const ScreenFacts& systemScreen();

// The bubble's area on this monitor: the work area with room kept for a
// taskbar that pops up.
elnuv::BubbleArea bubbleAreaOf(const MonitorFacts& facts, int frameOverhang);

// Where a window of this outer size first opens: centred in the work area of
// the monitor that holds the pointer, its top-left corner kept on it.
elnuv::ScreenRect centredUnderPointer(const ScreenFacts& screen, int width, int height);
