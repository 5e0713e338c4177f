/*
 * Drives a SettingsWindow over live settings and checks the views it hands out, the settings it
 * changes and the file it leaves at close. The fixture wires the parts: a change made through the
 * window or on the settings themselves comes back through a callback that appends a view to
 * `shown`, while the fake startup switch logs to `system`. Tests act first, then compare the
 * lists, the settings and the scratch folder.
 */
#include "settings_window.h"

#include "current_scratch_folder.h"
#include "fake_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace elnuv;
using elnuv::testing::CurrentScratchFolder;
using elnuv::testing::FakeStartupSwitch;

namespace {

// A settings window's behaviour on live settings in a folder of the test's
// own; `shown` holds every view it put in the controls.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the folder comes before the
    // settings that save into it, `system` before the switch that gets its address, and `shown`
    // before the window whose callback fills it.
    CurrentScratchFolder folder{"el-nuvareth-settings-window"};
    std::vector<std::string> system;
    SettingsState settings{std::make_unique<FakeStartupSwitch>(false, &system)};
    std::vector<SettingsView> shown;
    SettingsWindow window{settings, [this](const SettingsView& view) { shown.push_back(view); }};
};

} // namespace

TEST_F(SettingsWindowTest, WhatTheUserDoesIsLiveAndShownBackSavedOnlyAtClose) {
    EXPECT_TRUE(shown.empty()) << "the face shows view() itself once connected";
    EXPECT_EQ(window.view(),
              (SettingsView{u"playin.wav", u"playoff.wav", false, false, 5, true, true}));

    window.editSound(Cue::In, u"in.wav");
    window.editSound(Cue::Out, u"out.wav");
    window.setMuted(true);
    window.setStartWithSystem(true);
    // The fifth of six changes. Each adds one view, so shown[2] below is the one from
    // setMuted(true).
    window.setMinutes(30);
    window.setWaitWhileFullScreen(false);
    const SettingsView expected{u"in.wav", u"out.wav", false, true, 30, false, false};
    SettingsView mutedToo = expected;
    mutedToo.muted = true;
    EXPECT_EQ(window.view(), mutedToo);
    EXPECT_EQ(shown.size(), 6u) << "one view a change";
    EXPECT_EQ(shown.back(), mutedToo);
    EXPECT_FALSE(shown[2].namesEnabled) << "muting greys the names";
    EXPECT_EQ(system, (std::vector<std::string>{"registered"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.dat"));

    // What the program changes shows too; the same value again shows nothing.
    settings.setMuted(false);
    EXPECT_TRUE(shown.back().namesEnabled);
    window.setMuted(false);
    // Six views from the window plus one from settings.setMuted(false); muting off a second time
    // adds none.
    EXPECT_EQ(shown.size(), 7u);

    EXPECT_EQ(window.close(), nullptr);
    EXPECT_EQ(folder.read("settings.dat"), "in.wav\r\nout.wav\r\n0\r\n30\r\n0\r\n");
    // Every close saves, whatever changed since.
    std::filesystem::remove(folder.path() / "settings.dat");
    EXPECT_EQ(window.close(), nullptr);
    EXPECT_EQ(folder.read("settings.dat"), "in.wav\r\nout.wav\r\n0\r\n30\r\n0\r\n");
}

TEST_F(SettingsWindowTest, TypedMinutesCountOnlyWhenInRange) {
    struct Case {
        std::string typed;
        int minutes;
    };
    // The cases share one window, so their order counts: "12" sets 12, the next five are refused
    // and leave it at 12, then 120 and 1 are taken as the two ends of the range.
    for (const Case& c : {Case{"12", 12}, Case{"", 12}, Case{"0", 12}, Case{"121", 12},
                          Case{"-3", 12}, Case{"1 2", 12}, Case{"120", 120}, Case{"1", 1}}) {
        window.typeMinutes(std::u16string(c.typed.begin(), c.typed.end()));
        EXPECT_EQ(settings.everyMinutes(), c.minutes) << '"' << c.typed << '"';
    }
    // Unlike typed text, which is dropped when out of range, a number set directly is brought to
    // the nearest limit.
    window.setMinutes(500);
    EXPECT_EQ(settings.everyMinutes(), 120) << "kept within range";
}

TEST_F(SettingsWindowTest, BrowsingFillsTheNameAndNeverMovesTheWorkingFolder) {
    const auto working = std::filesystem::current_path();
    const auto elsewhere = std::filesystem::temp_directory_path();
    struct Case {
        Cue which;
        std::optional<std::u16string> answer;
        std::u16string in, out;
    };
    // Each case starts from what the last one left. No answer and an empty answer both keep the
    // old name, so the sound chosen in the first case is expected to the end.
    for (const Case& c : {Case{Cue::Out, u"/sounds/chime.wav", u"playin.wav", u"/sounds/chime.wav"},
                          Case{Cue::In, std::nullopt, u"playin.wav", u"/sounds/chime.wav"},
                          Case{Cue::In, u"", u"playin.wav", u"/sounds/chime.wav"},
                          Case{Cue::In, u"a.wav", u"a.wav", u"/sounds/chime.wav"}}) {
        window.browseSound(c.which, [&] {
            std::filesystem::current_path(elsewhere); // as a file dialog may
            return c.answer;
        });
        EXPECT_EQ(std::filesystem::current_path(), working);
        EXPECT_EQ(settings.inSound(), c.in);
        EXPECT_EQ(settings.outSound(), c.out);
    }
    // A name is chosen while muted, too.
    window.setMuted(true);
    window.browseSound(Cue::In, [] { return std::u16string(u"b.wav"); });
    EXPECT_EQ(settings.inSound(), u"b.wav");
}

TEST_F(SettingsWindowTest, CentredOnTheDesktopTheFirstTimeOnlyAndThekrTxtFromHere) {
    // The area is left, top, width, height: (3200 - 300) / 2 = 1450 from the left edge at -1280,
    // and (1080 - 440) / 2 = 320 down.
    EXPECT_EQ(window.placeAsShown({-1280, 0, 3200, 1080}, 300, 440),
              (ScreenRect{-1280 + 1450, 320, 300, 440}));
    EXPECT_EQ(window.placeAsShown({0, 0, 1920, 1080}, 300, 440), std::nullopt)
        << "later wherever the user left it";
    EXPECT_EQ(SettingsWindow::phrasesFile(), std::filesystem::current_path() / "thekr.txt");
}
