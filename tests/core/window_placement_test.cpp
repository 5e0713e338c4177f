#include "window_placement.h"

#include <gtest/gtest.h>

using namespace elnuv;

TEST(WindowPlacement, CentredOnTheWholeDesktopNeverBeyondItsTopLeft) {
    struct Case {
        const char* desktop;
        ScreenRect area;
        int width, height;
        int left, top;
    };
    const Case cases[] = {
        {"one screen", {0, 0, 1920, 1080}, 296, 404, 812, 338},
        // Two screens side by side: the middle of both, on the seam.
        {"two screens", {0, 0, 3840, 1080}, 296, 404, 1772, 338},
        // A screen left of and above the primary one gives negative origins.
        {"origin left and above", {-1280, -200, 3200, 1280}, 300, 400, 170, 240},
        {"odd leftover rounds down", {0, 0, 101, 101}, 50, 50, 25, 25},
        // Larger than the desktop: the caption stays on screen.
        {"window larger than desktop", {0, 0, 640, 480}, 800, 600, 0, 0},
        {"larger, negative origin", {-100, -50, 640, 480}, 800, 600, -100, -50},
    };
    for (const Case& c : cases) {
        const ScreenRect placed = centredOnDesktop(c.area, c.width, c.height);
        EXPECT_EQ(placed, (ScreenRect{c.left, c.top, c.width, c.height})) << c.desktop;
    }
}

TEST(WindowPlacement, CaptionsGrowIntoTheRoomTheyHave) {
    struct Case {
        const char* what;
        int design, needed, room, width;
    };
    const Case cases[] = {
        {"fits: the layout's width", 89, 80, 180, 89},
        {"wider font: grows", 89, 95, 180, 95},
        {"grows only as far as the room", 89, 200, 180, 180},
        // A layout wider than its room stays as it was drawn.
        {"never shrinks", 89, 95, 60, 89},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widthToFit(c.design, c.needed, c.room), c.width) << c.what;
}
