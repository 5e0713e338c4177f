#pragma once

#include "window_placement.h"

#include <span>

namespace elnuv {

enum class ScreenEdge { Left, Top, Right, Bottom };

// A taskbar that hides itself leaves the work area whole; when it pops up it
// covers this many pixels along its edge of the monitor.
struct AutoHiddenBar {
    ScreenEdge edge = ScreenEdge::Bottom;
    int thickness = 0;
};

// The work area with the room of the auto-hidden bars taken off it, so that
// nothing the bubble shows is under a bar that pops up.
ScreenRect lessAutoHiddenBars(ScreenRect workArea, std::span<const AutoHiddenBar> bars);

// Where the bubble lives: its monitor's work area, in the pixels the bubble is
// moved in, and that monitor's scale.
struct BubbleArea {
    ScreenRect workArea;
    int dpi = 96;
    // How far the design's screen frame (a maximized window's outer size)
    // reaches past the work area's right and bottom edges, in pixels at 96
    // DPI; the bubble's offsets of 7 px are measured against it.
    int frameOverhang = 7;
};

// The row the bubble slides along, for a bubble of the given size.
struct BubbleTrack {
    int top = 0;
    int startLeft = 0; // a slide in starts here, outside the work area
    int restLeft = 0;  // where it stays while a line is shown
    int outLeft = 0;   // a slide out goes on until the left edge is past this
};

// At 96 DPI the design's own arithmetic: the start 7 px left of the frame's
// right edge, at rest 260 px left of it, the lower edge 7 px above the
// frame's bottom. At other scales the same offsets from the work area's
// bottom-right corner, scaled; the drawn bubble (all but the window's last
// row and column, which the picture leaves bare) never reaches past the work
// area.
BubbleTrack bubbleTrack(const BubbleArea& area, int width, int height);

// A length of the 96-DPI design at the given DPI, rounded to the nearest
// pixel (halves away from zero).
int scaledToDpi(int value, int dpi);

} // namespace elnuv
