#include "bubble_track.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace elnuv;

namespace {

constexpr ScreenRect kMonitor{0, 0, 1920, 1080};
constexpr int kBar = 40; // the taskbar's thickness at 96 DPI

struct Taskbar {
    const char* name;
    ScreenEdge edge;
};

// The work area a taskbar of this thickness on this edge leaves.
ScreenRect workAreaFor(ScreenEdge edge, int thickness) {
    const AutoHiddenBar taken{edge, thickness};
    return lessAutoHiddenBars(kMonitor, std::span(&taken, 1));
}

} // namespace

TEST(BubbleTrack, At100PercentWithTheTaskbarBelowTheDesignsArithmetic) {
    // Frame = work area + 8 px (a 4 px window frame each side): the start at
    // W - 7, at rest at W - 260, the top at H - 157.
    const BubbleArea area{{0, 0, 1920, 1040}, 96, 8};
    const BubbleTrack t = bubbleTrack(area, 250, 150);
    const int W = 1928, H = 1048;
    EXPECT_EQ(t.startLeft, W - 7);
    EXPECT_EQ(t.restLeft, W - 260);
    EXPECT_EQ(t.top, H - 157);
    EXPECT_EQ(t.outLeft, W);

    // The Linux face's frame, 7 px past: 3 px inside the right edge, the lower
    // edge on the panel, from just outside.
    const BubbleTrack linux = bubbleTrack({{0, 0, 1920, 1040}, 96, 7}, 250, 150);
    EXPECT_EQ(linux.restLeft + 250, 1920 - 3);
    EXPECT_EQ(linux.top + 150, 1040);
    EXPECT_EQ(linux.startLeft, 1920);
}

TEST(BubbleTrack, EveryScaleAndTaskbarKeepsTheBubbleInItsCorner) {
    const Taskbar bars[] = {
        {"bottom", ScreenEdge::Bottom},
        {"top", ScreenEdge::Top},
        {"left", ScreenEdge::Left},
        {"right", ScreenEdge::Right},
    };
    for (const int dpi : {96, 120, 144, 192, 240}) {
        for (const int overhang : {8, 16}) { // Wine's frame, Windows 10's
            for (const Taskbar& bar : bars) {
                SCOPED_TRACE(std::string(bar.name) + " at " + std::to_string(dpi) + " DPI, frame " +
                             std::to_string(overhang));
                const int thickness = scaledToDpi(kBar, dpi);
                const ScreenRect work = workAreaFor(bar.edge, thickness);
                const int width = scaledToDpi(250, dpi), height = scaledToDpi(150, dpi);
                const BubbleTrack t = bubbleTrack({work, dpi, overhang}, width, height);
                const int right = work.left + work.width, bottom = work.top + work.height;
                const int bare = scaledToDpi(1, dpi); // the window's see-through edge

                // What is drawn stays inside the work area, off the taskbar.
                EXPECT_LE(t.restLeft + width - bare, right);
                EXPECT_LE(t.top + height - bare, bottom);
                EXPECT_GE(t.restLeft, work.left);
                EXPECT_GE(t.top, work.top);
                // In the bottom-right corner: no further from it than the
                // design's 3 px, scaled.
                EXPECT_GE(t.restLeft + width, right - scaledToDpi(3, dpi) - 1);
                EXPECT_GE(t.top + height, bottom - 1);
                // Slides from and to outside the work area.
                EXPECT_GE(t.startLeft, right);
                EXPECT_GE(t.outLeft, right);
            }
        }
    }
}

TEST(BubbleTrack, AutoHiddenBarsAndTinyWorkAreas) {
    const AutoHiddenBar bars[] = {{ScreenEdge::Left, 30}, {ScreenEdge::Bottom, 48}};
    EXPECT_EQ(lessAutoHiddenBars(kMonitor, bars), (ScreenRect{30, 0, 1890, 1032}));
    const AutoHiddenBar huge{ScreenEdge::Top, 5000};
    EXPECT_EQ(lessAutoHiddenBars(kMonitor, std::span(&huge, 1)), (ScreenRect{0, 5000, 1920, 0}));

    // A work area smaller than the bubble: its top-left corner stays on it.
    const BubbleTrack t = bubbleTrack({{100, 50, 200, 100}, 96, 8}, 250, 150);
    EXPECT_EQ(t.restLeft, 100);
    EXPECT_EQ(t.top, 50);
    EXPECT_GE(t.startLeft, 300);
}

TEST(BubbleTrack, ScalingRoundsToTheNearestPixel) {
    EXPECT_EQ(scaledToDpi(7, 144), 11); // 10.5
    EXPECT_EQ(scaledToDpi(-7, 144), -11);
    EXPECT_EQ(scaledToDpi(250, 120), 313); // 312.5
    EXPECT_EQ(scaledToDpi(1, 240), 3);     // 2.5
}
