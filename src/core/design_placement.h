#pragma once

#include "window_placement.h"

#include <vector>

namespace elnuv {

// How a control of a window placed by coordinates makes room for the
// captions of the user's language.
enum class Fit {
    Fixed,     // as designed
    Caption,   // grows to the right, where its caption needs it, up to its group box's edge
    Label,     // a caption before the names: grows up to them, and moves them right
    Name,      // moves right for the labels before it, and widens with the window
    Group,     // widens with the window
    Trailing,  // moves right as far as the window widens (the browse buttons)
    Centred,   // moves right half as far
    Leading,   // a row's first word: grows to the right where it needs, moving the next
    Following, // moves right as far as its row's first word grows
    Rest,      // the row's last word, which changes (with a number): moves along, and has
               // the rest of the row up to its group box's edge
};

struct DesignControl {
    ScreenRect design; // at 96 DPI, from its group box's top-left corner or the window's
    int group = -1;    // its group box's index among the controls; -1: the window
    Fit fit = Fit::Fixed;
    // The width its caption needs in the font at the window's DPI: Caption, Label and
    // Leading only.
    int needed = 0;
};

struct DesignPlacement {
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<ScreenRect> places; // in the window's client area, in the controls' order
};

// Places a design drawn at 96 DPI at `dpi`. Right and bottom edges are scaled
// with the corners, so neighbours that touch at 96 DPI still touch. The
// design's English captions keep its places whatever the font; translated
// ones that need more room widen the window, or move the names right, rather
// than lose their last letters.
DesignPlacement placeDesign(const std::vector<DesignControl>& controls, int clientWidth,
                            int clientHeight, int dpi, bool translated);

} // namespace elnuv
