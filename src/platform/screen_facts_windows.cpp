/*
 * Asks Windows for a monitor's bounds, work area, DPI and auto-hidden bars, and turns them into
 * the program's own geometry types. systemScreen() gives the live source behind the ScreenFacts
 * interface, which asks Windows again at each call. The functions at the end work on the facts
 * they are handed, so another source can stand in for it.
 */
#include "screen_facts_windows.h"

#include <shellapi.h>
#include <shellscalingapi.h>

namespace {

// A RECT's right and bottom lie just outside it, so plain differences give the size: left -1920
// and right 0 make a width of 1920.
elnuv::ScreenRect screenRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

MonitorFacts factsOf(HMONITOR monitor) {
    MonitorFacts facts;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return facts;
    facts.monitor = info.rcMonitor;
    facts.work = info.rcWork;
    UINT x = 0, y = 0;
    // On a failure or a zero the DPI keeps the default from MonitorFacts.
    if (GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y) == S_OK && x)
        facts.dpi = x;
    // An auto-hidden taskbar leaves the work area whole; its window keeps
    // the size it pops up with.
    const std::pair<UINT, elnuv::ScreenEdge> edges[] = {{ABE_LEFT, elnuv::ScreenEdge::Left},
                                                        {ABE_TOP, elnuv::ScreenEdge::Top},
                                                        {ABE_RIGHT, elnuv::ScreenEdge::Right},
                                                        {ABE_BOTTOM, elnuv::ScreenEdge::Bottom}};
    for (const auto& [abe, edge] : edges) {
        APPBARDATA bar{};
        bar.cbSize = sizeof bar;
        bar.uEdge = abe;
        // The rectangle tells the shell which monitor's edge is meant.
        bar.rc = info.rcMonitor;
        const auto window = reinterpret_cast<HWND>(SHAppBarMessage(ABM_GETAUTOHIDEBAREX, &bar));
        RECT r{};
        if (!window || !GetWindowRect(window, &r))
            continue;
        // Only the bar's thickness counts: 1920 by 48 at the bottom gives 48, its height; at the
        // left or right it is the width.
        const bool across = edge == elnuv::ScreenEdge::Top || edge == elnuv::ScreenEdge::Bottom;
        facts.autoHidden.push_back({edge, across ? r.bottom - r.top : r.right - r.left});
    }
    return facts;
}

class SystemScreen : public ScreenFacts {
public:
    MonitorFacts primary() const override {
        // The primary monitor's top left corner is the origin of the desktop's coordinates.
        return factsOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    }
    MonitorFacts underPointer() const override {
        POINT at{};
        if (!GetCursorPos(&at))
            return primary();
        return factsOf(MonitorFromPoint(at, MONITOR_DEFAULTTOPRIMARY));
    }
    int frameOverhang() const override {
        RECT frame{};
        AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, 96);
        // The empty rectangle grows outwards, so left is negative: -8 gives 16 for both sides
        // together, at 96 DPI whatever the monitor's own.
        return 2 * -frame.left;
    }
    bool highContrast() const override {
        HIGHCONTRASTW contrast{};
        contrast.cbSize = sizeof contrast;
        return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
               (contrast.dwFlags & HCF_HIGHCONTRASTON);
    }
};

} // namespace

const ScreenFacts& systemScreen() {
    static const SystemScreen screen;
    return screen;
}

elnuv::BubbleArea bubbleAreaOf(const MonitorFacts& facts, int frameOverhang) {
    return {elnuv::lessAutoHiddenBars(screenRect(facts.work), facts.autoHidden),
            static_cast<int>(facts.dpi), frameOverhang};
}

elnuv::ScreenRect centredUnderPointer(const ScreenFacts& screen, int width, int height) {
    // Centres in the work area as Windows reports it; unlike bubbleAreaOf, it takes off no
    // auto-hidden bars.
    return elnuv::centredOnDesktop(screenRect(screen.underPointer().work), width, height);
}
