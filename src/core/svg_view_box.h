#pragma once

#include "window_placement.h"

#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// The text of an SVG picture meant to lie at `place` in a window of
// windowWidth x windowHeight (all in device-independent pixels), with its view box
// widened to the whole window: drawn over the window, each edge of the
// picture falls where drawing it at its place would, rather than a pixel's
// fraction off at a fractional scale. Nothing when the text has no view box
// of four numbers.
std::optional<std::string> widenedViewBox(std::string_view svg, ScreenRect place,
                                          double windowWidth, double windowHeight);

} // namespace elnuv
