// The Windows face's smaller parts: its pictures, its timer and its full-screen rule.

#include "Unit1.h"
#include "cycle_timer.h"
#include "picture.h"
#include "quiet_watcher_windows.h"
#include "resource_ids.h"
#include "translation.h"
#include "translations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

TEST(Pictures, ResourcesDecodeToPremultipliedPixels) {
    const auto bubble = loadPngResource(GetModuleHandleW(nullptr), IDR_BUBBLE_PNG);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->width, 250);
    EXPECT_EQ(bubble->height, 150);
    EXPECT_EQ(bubble->at(0, 0) >> 24, 0u) << "a corner is see-through";
    const std::uint32_t middle = bubble->at(125, 60);
    EXPECT_EQ(middle >> 24, 255u) << "the body is opaque";
    // Premultiplied: no colour exceeds its alpha anywhere.
    for (std::uint32_t pixel : bubble->pixels)
        for (int shift = 0; shift < 24; shift += 8)
            ASSERT_LE((pixel >> shift) & 0xFF, pixel >> 24);

    const auto logo = loadPngResource(GetModuleHandleW(nullptr), IDR_LOGO_PNG);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width, 297);
    EXPECT_EQ(logo->height, 134);

    EXPECT_FALSE(loadPngResource(GetModuleHandleW(nullptr), 9999));
    EXPECT_FALSE(loadPngResource(GetModuleHandleW(nullptr), IDI_PROGRAM)) << "not RCDATA";
}

TEST(Pictures, TheBubbleOverTheKeyColourKeepsAllItsOwnPixels) {
    // No pixel of the real bubble is in the key colour, so none is lost.
    const std::uint32_t key = opaquePixelOf(RGB(255, 0, 255));
    EXPECT_EQ(opaquePixelOf(RGB(0x10, 0x20, 0x30)), 0xFF102030u) << "blue in the low byte";
    const auto bubble = loadPngResource(GetModuleHandleW(nullptr), IDR_BUBBLE_PNG);
    ASSERT_TRUE(bubble);
    const elnuv::Picture shown = elnuv::opaqueOverKey(*bubble, key);
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        if ((bubble->pixels[i] >> 24) >= 128) {
            ASSERT_NE(shown.pixels[i], 0xFFFF00FFu) << i;
        }
    }
}

// Counts a timer's ticks in a window of its own.
class TickCounter {
public:
    TickCounter() {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~TickCounter() { DestroyWindow(window_); }
    HWND window() const { return window_; }

    // Pumps the thread's messages until a tick arrives or the deadline passes:
    // the time the tick came, counted from `from`.
    std::chrono::milliseconds waitForTick(std::chrono::steady_clock::time_point from,
                                          std::chrono::milliseconds deadline) {
        using namespace std::chrono;
        while (steady_clock::now() - from < deadline) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_TIMER && msg.hwnd == window_)
                    return duration_cast<milliseconds>(steady_clock::now() - from);
                DispatchMessageW(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
        return deadline;
    }

private:
    HWND window_ = nullptr;
};

TEST(CycleTimer, SameIntervalKeepsTheCountdownANewOneRestartsIt) {
    using namespace std::chrono;
    TickCounter counter;
    // Halfway through a countdown of 1600 ms; its tick stays in the queue.
    const auto halfway = [](steady_clock::time_point started) {
        while (steady_clock::now() - started < 800ms)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    };
    {
        // Given again halfway through, the same interval changes nothing:
        // the tick comes when first due, not an interval after the second call.
        CycleTimer timer(counter.window(), 7, 1600);
        const auto started = steady_clock::now();
        timer.setEnabled(true);
        halfway(started);
        timer.setInterval(1600);
        timer.setEnabled(true);
        EXPECT_LT(counter.waitForTick(started, 2400ms), 2400ms);
    }
    {
        // A new value counts from when it was given.
        CycleTimer timer(counter.window(), 8, 1600);
        const auto started = steady_clock::now();
        timer.setEnabled(true);
        halfway(started);
        timer.setInterval(1700);
        EXPECT_GE(counter.waitForTick(started, 2500ms), 2400ms);
    }
    {
        // Off means no ticks at all; the interval stays for the next start.
        CycleTimer timer(counter.window(), 9, 50);
        timer.setEnabled(true);
        timer.setEnabled(false);
        EXPECT_EQ(timer.interval(), 50);
        EXPECT_GE(counter.waitForTick(steady_clock::now(), 300ms), 300ms);
    }
}

TEST(Quiet, EachShellStateAsTheCycleSeesIt) {
    const struct {
        QUERY_USER_NOTIFICATION_STATE state;
        bool fullScreenInFront;
        bool away, busy;
    } cases[] = {
        {QUNS_NOT_PRESENT, false, true, false},
        // Busy is believed only with a full-screen window in front.
        {QUNS_BUSY, true, false, true},
        {QUNS_BUSY, false, false, false},
        {QUNS_RUNNING_D3D_FULL_SCREEN, false, false, true},
        {QUNS_PRESENTATION_MODE, false, false, true},
        {QUNS_QUIET_TIME, false, false, true},
        {QUNS_ACCEPTS_NOTIFICATIONS, true, false, false},
        {QUNS_APP, false, false, false},
    };
    for (const auto& c : cases) {
        const elnuv::Quiet quiet = QuietWatcher::fromShell(c.state, c.fullScreenInFront);
        EXPECT_EQ(quiet.away, c.away) << c.state << " " << c.fullScreenInFront;
        EXPECT_EQ(quiet.busy, c.busy) << c.state << " " << c.fullScreenInFront;
    }
}

// A text of the Arabic table, looked up there directly.
std::wstring arabic(const wchar_t* context, const wchar_t* english) {
    const std::u16string_view text = elnuv::translate(
        elnuv::catalogueFor(elnuv::translationCatalogues(), u"ar"),
        reinterpret_cast<const char16_t*>(context), reinterpret_cast<const char16_t*>(english));
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

TEST(TrayMenu, ItsItemsInTheUsersLanguageAndDirection) {
    const wchar_t* const english[] = {L"Exit", L"Go Next ~ ", L"Settings && About"};
    const struct {
        const wchar_t* language;
        bool arabic;
    } cases[] = {
        {L"en-US", false},
        // A language the program has no texts for keeps the English ones.
        {L"xx-YY", false},
        {L"ar-SA", true},
    };
    for (const auto& c : cases) {
        useLanguage(c.language);
        const HMENU menu = makeTrayMenu();
        ASSERT_EQ(GetMenuItemCount(menu), 3);
        for (UINT i = 0; i < 3; ++i) {
            wchar_t text[128] = {};
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
            item.dwTypeData = text;
            item.cch = static_cast<UINT>(std::size(text));
            ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &item));
            // Wine shows items so marked with no height: nothing to click.
            EXPECT_EQ(item.fType & MFT_RIGHTORDER, 0u);
            EXPECT_EQ(item.wID, TForm1::Exit1 + i);
            const std::wstring expected = c.arabic ? arabic(L"TForm1", english[i]) : english[i];
            EXPECT_EQ(text, expected);
            EXPECT_EQ(c.arabic, expected != english[i]) << "no Arabic for item " << i;
            EXPECT_EQ(item.fType & MFT_RIGHTJUSTIFY, c.arabic ? MFT_RIGHTJUSTIFY : 0u);
        }
        DestroyMenu(menu);
    }
    useLanguage(L"en");
}

TEST(Translations, ArabicHasEveryTextOfTheMenuAndBoxesAndMirrorsOnlyIt) {
    const wchar_t* const texts[][2] = {
        {L"TForm1", L"Exit"},
        {L"TForm1", L"Go Next ~ "},
        {L"TForm1", L"Settings && About"},
        {L"TForm1", L"Error"},
        {L"TForm1", L"thekr.txt file is missing. Redownload the package please, or create it."},
    };
    useLanguage(L"ar-EG");
    EXPECT_TRUE(rightToLeft());
    EXPECT_EQ(layoutExStyle(), static_cast<DWORD>(WS_EX_LAYOUTRTL));
    EXPECT_EQ(messageBoxReading(), static_cast<UINT>(MB_RTLREADING | MB_RIGHT));
    for (const auto& text : texts)
        EXPECT_STRNE(translated(text[0], text[1]), text[1]);
    // A message from any window, found by its English text alone.
    EXPECT_EQ(std::wstring(translatedFromAnyWindow(L"Exit")), translated(L"TForm1", L"Exit"));
    EXPECT_EQ(translatedFromAnyWindow(L"no such text"), L"no such text");

    useLanguage(L"en");
    EXPECT_FALSE(rightToLeft());
    EXPECT_EQ(layoutExStyle(), 0u);
    EXPECT_EQ(messageBoxReading(), 0u);
    for (const auto& text : texts)
        EXPECT_EQ(translated(text[0], text[1]), text[1]) << "the English source itself";
}

} // namespace
