/*
 * Plain integer arithmetic on positions and widths, with no state kept between calls.
 */
#include "window_placement.h"

#include <algorithm>

namespace elnuv {

ScreenRect centredOnDesktop(ScreenRect desktop, int width, int height) {
    const int left = desktop.left + (desktop.width - width) / 2;
    const int top = desktop.top + (desktop.height - height) / 2;
    return {std::max(left, desktop.left), std::max(top, desktop.top), width, height};
}

int widthToFit(int designWidth, int neededWidth, int room) {
    // Designed 80, needed 120: room 100 gives 100, room 60 still 80.
    return std::max(designWidth, std::min(neededWidth, room));
}

} // namespace elnuv
