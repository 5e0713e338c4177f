// The bubble on monitors the test makes up through the face's ScreenFacts:
// where it rests and slides at each scale with the taskbar on each edge or
// hiding itself, and how it looks in high contrast.

#include "Unit2.h"
#include "made_up_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class InstantClock : public elnuv::PaceClock {
public:
    HWND window = nullptr;
    std::vector<RECT> steps; // where the window stood at each pause
    TimePoint now() override { return now_; }
    void sleepUntil(TimePoint when) override {
        now_ = std::max(now_, when);
        RECT r{};
        GetWindowRect(window, &r);
        steps.push_back(r);
    }

private:
    TimePoint now_{};
};

class Silence : public elnuv::CueSink {
public:
    void play(elnuv::Cue) override {}
};

class NeverWait : public elnuv::CycleChoices {
public:
    int everyMinutes() const override { return 5; }
    bool waitWhileFullScreen() const override { return false; }
};

enum class Bar { Bottom, Top, Left, Right, HiddenBottom, HiddenRight };

struct Scale {
    UINT dpi;
    int bar;           // the taskbar's thickness: 40 px at 96 DPI
    int width, height; // the bubble: 250 x 150 scaled
    int rightGap;      // the design's 2 px between bubble and right edge, scaled
    int bare;          // the window's see-through last row, scaled from 1 px
};

constexpr Scale kScales[] = {
    {96, 40, 250, 150, 2, 1},  {120, 50, 313, 188, 3, 1},  {144, 60, 375, 225, 3, 2},
    {192, 80, 500, 300, 4, 2}, {240, 100, 625, 375, 5, 3},
};

constexpr RECT kMonitor{0, 0, 1280, 800};

MonitorFacts monitorWith(Bar bar, int thickness, UINT dpi) {
    MonitorFacts m;
    m.monitor = kMonitor;
    m.work = kMonitor;
    m.dpi = dpi;
    switch (bar) {
    case Bar::Bottom:
        m.work.bottom -= thickness;
        break;
    case Bar::Top:
        m.work.top += thickness;
        break;
    case Bar::Left:
        m.work.left += thickness;
        break;
    case Bar::Right:
        m.work.right -= thickness;
        break;
    case Bar::HiddenBottom:
        m.autoHidden.push_back({elnuv::ScreenEdge::Bottom, thickness});
        break;
    case Bar::HiddenRight:
        m.autoHidden.push_back({elnuv::ScreenEdge::Right, thickness});
        break;
    }
    return m;
}

struct Bubble {
    explicit Bubble(const MadeUpScreen& screen)
        : owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr)),
          lines(elnuv::ReminderList::fromBytes("first\nsecond")) {
        form = std::make_unique<TForm2>(GetModuleHandleW(nullptr), owner, lines, cues, choices,
                                        clock, screen);
        clock.window = form->Handle;
    }
    ~Bubble() {
        form.reset();
        DestroyWindow(owner);
    }
    RECT rect() const {
        RECT r{};
        GetWindowRect(form->Handle, &r);
        return r;
    }

    HWND owner;
    elnuv::ReminderList lines;
    Silence cues;
    NeverWait choices;
    InstantClock clock;
    std::unique_ptr<TForm2> form;
};

} // namespace

TEST(BubblePlacement, RestsInTheWorkAreasCornerAtEveryScaleWithTheTaskbarOnAnyEdge) {
    const std::pair<Bar, const char*> bars[] = {
        {Bar::Bottom, "bottom"},
        {Bar::Top, "top"},
        {Bar::Left, "left"},
        {Bar::Right, "right"},
        {Bar::HiddenBottom, "auto-hidden at the bottom"},
        {Bar::HiddenRight, "auto-hidden on the right"},
    };
    for (const Scale& s : kScales) {
        for (const auto& [bar, name] : bars) {
            SCOPED_TRACE(std::string("taskbar ") + name + " at " + std::to_string(s.dpi) + " DPI");
            MadeUpScreen screen;
            screen.facts = monitorWith(bar, s.bar, s.dpi);
            Bubble bubble(screen);
            // Where a bar is, or pops up, the bubble's corner is.
            const bool barRight = bar == Bar::Right || bar == Bar::HiddenRight;
            const bool barBelow = bar == Bar::Bottom || bar == Bar::HiddenBottom;
            const int right = kMonitor.right - (barRight ? s.bar : 0);
            const int bottom = kMonitor.bottom - (barBelow ? s.bar : 0);

            bubble.form->Timer1Timer();
            ASSERT_FALSE(bubble.clock.steps.empty());
            const RECT first = bubble.clock.steps.front();
            EXPECT_GE(first.left + 1, right) << "slides in from outside the work area";
            const RECT at = bubble.rect();
            EXPECT_EQ(at.right - at.left, s.width);
            EXPECT_EQ(at.bottom - at.top, s.height);
            EXPECT_EQ(at.left, right - s.rightGap - s.width);
            EXPECT_EQ(at.top, bottom + s.bare - s.height);
            for (const RECT& step : bubble.clock.steps)
                EXPECT_EQ(step.top, at.top);

            bubble.clock.steps.clear();
            bubble.form->Timer1Timer();
            EXPECT_FALSE(IsWindowVisible(bubble.form->Handle));
            EXPECT_GE(bubble.rect().left, right) << "parked outside the work area";
        }
    }
}

TEST(BubblePlacement, FollowsTheTaskbarMovedWhileItWasOut) {
    MadeUpScreen screen;
    screen.facts = monitorWith(Bar::Bottom, 40, 96);
    Bubble bubble(screen);
    bubble.form->Timer1Timer();
    bubble.form->Timer1Timer();
    screen.facts = monitorWith(Bar::Right, 60, 144); // and the scale changed
    bubble.form->Timer1Timer();
    const RECT at = bubble.rect();
    EXPECT_EQ(at.right - at.left, 375);
    EXPECT_EQ(at.right, 1280 - 60 - 3);
    EXPECT_EQ(at.bottom, 800 + 2);
}

TEST(BubbleLook, HighContrastDrawsAPlainBoxInTheSystemsColours) {
    MadeUpScreen screen;
    screen.facts = monitorWith(Bar::Bottom, 40, 96);
    screen.contrast = true;
    Bubble bubble(screen);
    bubble.form->Timer1Timer();
    const HWND window = bubble.form->Handle;
    ASSERT_TRUE(IsWindowVisible(window));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    // The text box's colours, as the bubble gives them to the read-only EDIT.
    HDC memoDc = GetDC(bubble.form->Memo1);
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memoDc),
                 reinterpret_cast<LPARAM>(bubble.form->Memo1));
    EXPECT_EQ(GetTextColor(memoDc), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetBkColor(memoDc), GetSysColor(COLOR_WINDOW));
    ReleaseDC(bubble.form->Memo1, memoDc);

    // The window itself: a border in the text colour around the window
    // colour, and nothing of the picture or the see-through key.
    HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetPixel(dc, 249, 75), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetPixel(dc, 10, 75), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc, 125, 130), GetSysColor(COLOR_WINDOW));
    ReleaseDC(window, dc);

    // Switched off: the picture again (its light green, where the box was plain).
    screen.contrast = false;
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 0, 0), TForm2::kKeyColour);
    ReleaseDC(window, dc);
}
