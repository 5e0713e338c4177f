// The Windows face's smaller parts: its pictures and its timer.

#include "cycle_timer.h"
#include "picture.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <chrono>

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

TEST(Pictures, OverTheKeyColourEdgesAreCutAtHalfOpacity) {
    const COLORREF key = RGB(255, 0, 255);
    const struct {
        std::uint32_t in; // premultiplied ARGB
        std::uint32_t out;
        const char* what;
    } cases[] = {
        {0x00000000, 0xFFFF00FF, "see-through: the key"},
        {0x7F3F1F0F, 0xFFFF00FF, "under half: the key"},
        {0x80402010, 0xFF804020, "half: its own colour at full strength"},
        {0xFF102030, 0xFF102030, "opaque: as it is"},
        {0xFFFF00FF, 0xFFFF00FE, "the key colour itself: moved off it"},
    };
    Picture picture;
    picture.width = static_cast<int>(std::size(cases));
    picture.height = 1;
    for (const auto& c : cases)
        picture.pixels.push_back(c.in);
    const Picture opaque = opaqueOverKey(picture, key);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(opaque.pixels[i], cases[i].out) << cases[i].what;

    // The real bubble keeps none of its own pixels in the key colour.
    const auto bubble = loadPngResource(GetModuleHandleW(nullptr), IDR_BUBBLE_PNG);
    ASSERT_TRUE(bubble);
    const Picture shown = opaqueOverKey(*bubble, key);
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        if ((bubble->pixels[i] >> 24) >= 128) {
            ASSERT_NE(shown.pixels[i], 0xFFFF00FFu) << i;
        }
    }
}

TEST(Pictures, ScalingKeepsTheSizeAskedAndTheColoursOfFlatAreas) {
    Picture flat;
    flat.width = 4;
    flat.height = 2;
    flat.pixels.assign(8, 0xFF336699);
    const Picture larger = scaledPicture(flat, 10, 5);
    EXPECT_EQ(larger.width, 10);
    EXPECT_EQ(larger.height, 5);
    ASSERT_EQ(larger.pixels.size(), 50u);
    for (std::uint32_t pixel : larger.pixels)
        EXPECT_EQ(pixel, 0xFF336699u);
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

} // namespace
