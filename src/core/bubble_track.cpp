#include "bubble_track.h"

#include <algorithm>

namespace elnuv {

namespace {

// The design's offsets against the screen frame, at 96 DPI.
constexpr int kStartInside = 7;   // the start's left edge inside the frame
constexpr int kRestRightGap = 10; // the right edge at rest inside the frame
constexpr int kBottomGap = 7;     // the lower edge inside the frame
constexpr int kBareEdge = 1;      // the picture stands at -1, -1: its window's
                                  // last row and column are see-through

} // namespace

int scaledToDpi(int value, int dpi) {
    const long long product = static_cast<long long>(value) * dpi;
    const long long half = product < 0 ? -48 : 48;
    return static_cast<int>((product + half) / 96);
}

ScreenRect lessAutoHiddenBars(ScreenRect work, std::span<const AutoHiddenBar> bars) {
    for (const AutoHiddenBar& bar : bars) {
        const int t = std::max(0, bar.thickness);
        switch (bar.edge) {
        case ScreenEdge::Left:
            work.left += t;
            work.width -= t;
            break;
        case ScreenEdge::Top:
            work.top += t;
            work.height -= t;
            break;
        case ScreenEdge::Right:
            work.width -= t;
            break;
        case ScreenEdge::Bottom:
            work.height -= t;
            break;
        }
    }
    work.width = std::max(0, work.width);
    work.height = std::max(0, work.height);
    return work;
}

BubbleTrack bubbleTrack(const BubbleArea& area, int width, int height) {
    const int dpi = area.dpi > 0 ? area.dpi : 96;
    const auto s = [dpi](int value) { return scaledToDpi(value, dpi); };
    const int overhang = std::max(0, area.frameOverhang);
    const ScreenRect& work = area.workArea;
    const int right = work.left + work.width;
    const int bottom = work.top + work.height;

    // The drawn bubble ends one design pixel inside the window.
    const int bare = s(kBareEdge);
    const int restLeft =
        std::min(right + s(overhang - kRestRightGap) - width, right + bare - width);
    const int top = std::min(bottom + s(overhang - kBottomGap) - height, bottom + bare - height);

    BubbleTrack track;
    track.restLeft = std::max(restLeft, work.left);
    track.top = std::max(top, work.top);
    track.startLeft = right + std::max(0, s(overhang - kStartInside));
    track.outLeft = right + s(overhang);
    return track;
}

} // namespace elnuv
