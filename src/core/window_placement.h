#pragma once

namespace elnuv {

// A rectangle in screen pixels: its top-left corner and its size.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a window of the given outer size goes the first time it is shown:
// centred on the desktop (all monitors together), but with its top-left
// corner never above or left of the desktop's, so that a window larger than
// the desktop keeps its caption and close button reachable.
ScreenRect centredOnDesktop(ScreenRect desktop, int width, int height);

// The width of a control that shows a caption: the layout's width, grown to
// what the caption needs where a wider font stands in for the one the layout
// was drawn for, but never past `room` (what its parent leaves to its right),
// so that it grows rather than lose its last letters. Never shrinks.
int widthToFit(int designWidth, int neededWidth, int room);

} // namespace elnuv
