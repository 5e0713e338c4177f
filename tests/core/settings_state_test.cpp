/*
 * Drives SettingsState through loading, setting, saving and subscribing, with a scratch folder as
 * the current folder so that its settings.dat is the one used. A fake startup switch and a
 * listener write to one shared log, which lets the tests check the order of system calls and
 * change notices as well as the values. Setters act at once on what is read back and heard, while
 * the file changes only on save. The last tests cover subscriptions that end before the state,
 * after it or in the middle of a notice.
 */
#include "settings_state.h"

#include "current_scratch_folder.h"
#include "fake_settings.h"
#include "program_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace elnuv;
namespace fs = std::filesystem;
using Setting = SettingsState::Setting;

namespace {

const char* nameOf(Setting setting) {
    switch (setting) {
    case Setting::InSound:
        return "in-sound";
    case Setting::OutSound:
        return "out-sound";
    case Setting::Muted:
        return "muted";
    case Setting::StartWithSystem:
        return "start-with-system";
    case Setting::EveryMinutes:
        return "every-minutes";
    case Setting::WaitWhileFullScreen:
        return "wait-while-full-screen";
    }
    // Reached only by a value outside the enum. There is no default case, so a compiler that
    // checks enum switches can point out a Setting added later.
    return "?";
}

// A state in a temporary folder that is the current folder for the test; the
// log holds the system's calls and the changes heard, in order.
class SettingsStateTest : public ::testing::Test {
protected:
    // Declared first because folder is initialised from it, and so destroyed last, after
    // everything that may use the folder.
    elnuv::testing::CurrentScratchFolder scratch{"el-nuvareth-settings-state"};
    fs::path folder = scratch.path();
    std::vector<std::string> log;
    std::unique_ptr<SettingsState> state;
    SettingsState::Subscription heard;

    // Lets go of the listener and then the state while the log, which both write to, still exists.
    void TearDown() override {
        heard = {};
        state.reset();
    }

    // A second call destroys the old state while heard still holds its subscription, and only then
    // replaces heard. This relies on a subscription being able to outlive its state.
    void make(bool registered = false) {
        state = std::make_unique<SettingsState>(
            std::make_unique<elnuv::testing::FakeStartupSwitch>(registered, &log));
        heard = state->subscribe([this](Setting s) { log.push_back(nameOf(s)); });
    }

    void writeFile(const std::string& bytes) { scratch.write("settings.dat", bytes); }
    std::string readFile() { return scratch.read("settings.dat"); }
};

} // namespace

TEST_F(SettingsStateTest, LoadChecksTheRegistrationThenReadsTheFile) {
    struct Case {
        const char* what;
        bool registered;
        const char* file; // nothing: no settings.dat
        std::u16string in, out;
        bool muted;
        bool startWithSystem;
        std::vector<std::string> log;
    };
    // The switch is asked first, and an existing registration is renewed and announced before the
    // file is read. Only values that differ from the defaults are heard: in.wav with playoff.wav
    // logs "in-sound" alone. No file keeps the default names, whereas an empty file sets both to
    // empty.
    const Case cases[] = {
        {"nothing: the defaults",
         false,
         nullptr,
         u"playin.wav",
         u"playoff.wav",
         false,
         false,
         {"asked"}},
        {"the file",
         false,
         "in.wav\r\nout.wav\r\n1\r\n",
         u"in.wav",
         u"out.wav",
         true,
         false,
         {"asked", "in-sound", "out-sound", "muted"}},
        {"the file holding the defaults: no change heard",
         false,
         "playin.wav\r\nplayoff.wav\r\n0\r\n",
         u"playin.wav",
         u"playoff.wav",
         false,
         false,
         {"asked"}},
        {"registered: rewritten once, before the file",
         true,
         "in.wav\r\nplayoff.wav\r\n0\r\n",
         u"in.wav",
         u"playoff.wav",
         false,
         true,
         {"asked", "registered", "start-with-system", "in-sound"}},
        {"registered, no file",
         true,
         nullptr,
         u"playin.wav",
         u"playoff.wav",
         false,
         true,
         {"asked", "registered", "start-with-system"}},
        {"empty file: empty names, not muted",
         false,
         "",
         u"",
         u"",
         false,
         false,
         {"asked", "in-sound", "out-sound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder / "settings.dat");
        if (c.file)
            writeFile(c.file);
        // Cleared before make, so anything logged during construction would show up as well.
        log.clear();
        make(c.registered);
        state->load();
        EXPECT_EQ(state->inSound(), c.in);
        EXPECT_EQ(state->outSound(), c.out);
        EXPECT_EQ(state->muted(), c.muted);
        EXPECT_EQ(state->startWithSystem(), c.startWithSystem);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(SettingsStateTest, WithoutARegistrationStartWithSystemIsOnlyAValue) {
    // Built without a startup switch: loading must work without one, and the setter just stores
    // the value.
    SettingsState bare;
    bare.load();
    EXPECT_FALSE(bare.startWithSystem());
    bare.setStartWithSystem(true);
    EXPECT_TRUE(bare.startWithSystem());
}

TEST_F(SettingsStateTest, SaveWritesTheLiveValues) {
    make();
    // A null result means there is nothing to tell the user; otherwise save returns a message
    // text.
    EXPECT_EQ(state->save(), nullptr);
    EXPECT_EQ(readFile(), "playin.wav\r\nplayoff.wav\r\n0\r\n");
    EXPECT_EQ(readFile().size(), 28u);

    state->setInSound(u"/sounds/a.wav");
    state->setOutSound(u"b.wav");
    state->setMuted(true);
    EXPECT_EQ(state->save(), nullptr);
    EXPECT_EQ(readFile(), "/sounds/a.wav\r\nb.wav\r\n1\r\n");
    EXPECT_TRUE(std::find(log.begin(), log.end(), "registered") == log.end())
        << "saving leaves start-with-system alone";
}

#ifndef _WIN32
TEST_F(SettingsStateTest, ALinkOfAnotherUsersIsRefusedAndToldOncePerRun) {
    if (geteuid() != 0)
        GTEST_SKIP() << "making another user's link needs root";
    make();
    std::ofstream(folder / "victim", std::ios::binary) << "victim's own";
    fs::create_symlink(folder / "victim", folder / "settings.dat");
    constexpr uid_t kNobody = 65534;
    // lchown changes the owner of the link itself. chown would follow it and hand over the file it
    // points to.
    ASSERT_EQ(lchown((folder / "settings.dat").c_str(), kNobody, kNobody), 0);

    EXPECT_EQ(state->save(), texts::kSettingsLinkRefused);
    // Null here does not mean the file was written: the link is still refused, only the message is
    // not repeated, as the untouched contents show.
    EXPECT_EQ(state->save(), nullptr) << "told once";
    EXPECT_EQ(readFile(), "victim's own");
    EXPECT_TRUE(fs::is_symlink(folder / "settings.dat"));
}
#endif

TEST_F(SettingsStateTest, PaceAndFullScreenWaitAreLoadedHeardAndSaved) {
    make();
    EXPECT_EQ(state->everyMinutes(), 5);
    EXPECT_TRUE(state->waitWhileFullScreen());

    writeFile("playin.wav\r\nplayoff.wav\r\n0\r\n15\r\n0\r\n");
    state->load();
    EXPECT_EQ(state->everyMinutes(), 15);
    EXPECT_FALSE(state->waitWhileFullScreen());
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "every-minutes", "wait-while-full-screen"}));

    // Kept within range; only a change is heard.
    log.clear();
    // The setter moves a value to the nearest limit, 0 to 1 and 500 to 120, unlike the file
    // reader, which drops a bad pace for the default 5. The later 120 and false change nothing, so
    // just two notices are logged.
    state->setEveryMinutes(0);
    EXPECT_EQ(state->everyMinutes(), 1);
    state->setEveryMinutes(500);
    EXPECT_EQ(state->everyMinutes(), 120);
    state->setEveryMinutes(120);
    state->setWaitWhileFullScreen(false);
    EXPECT_EQ(log, (std::vector<std::string>{"every-minutes", "every-minutes"}));

    EXPECT_EQ(state->save(), nullptr);
    EXPECT_EQ(readFile(), "playin.wav\r\nplayoff.wav\r\n0\r\n120\r\n0\r\n");
    // Back at both defaults, the save has to remove the two optional lines that the previous one
    // wrote.
    state->setEveryMinutes(5);
    state->setWaitWhileFullScreen(true);
    EXPECT_EQ(state->save(), nullptr);
    EXPECT_EQ(readFile(), "playin.wav\r\nplayoff.wav\r\n0\r\n") << "the defaults: as before";
}

TEST_F(SettingsStateTest, CuesFollowTheLiveNamesAndTheMuteFlag) {
    make();
    EXPECT_EQ(state->soundFor(Cue::In), u"playin.wav");
    EXPECT_EQ(state->soundFor(Cue::Out), u"playoff.wav");

    // As typed, without a save.
    state->setInSound(u"new-in.wav");
    state->setOutSound(u"new-out.wav");
    EXPECT_EQ(state->soundFor(Cue::In), u"new-in.wav");
    EXPECT_EQ(state->soundFor(Cue::Out), u"new-out.wav");
    EXPECT_FALSE(fs::exists(folder / "settings.dat"));

    // Muting gives no sound name at all instead of an empty one, and the names stay stored, so
    // unmuting brings back new-in.wav.
    state->setMuted(true);
    EXPECT_FALSE(state->namesEnabled());
    EXPECT_EQ(state->soundFor(Cue::In), std::nullopt);
    EXPECT_EQ(state->soundFor(Cue::Out), std::nullopt);

    state->setMuted(false);
    EXPECT_TRUE(state->namesEnabled());
    EXPECT_EQ(state->soundFor(Cue::In), u"new-in.wav");
}

TEST_F(SettingsStateTest, OnlyAChangeIsHeardAndOnlyAChangeOfStartWithSystemWrites) {
    make();
    state->setInSound(u"playin.wav");
    state->setOutSound(u"playoff.wav");
    state->setMuted(false);
    state->setStartWithSystem(false);
    EXPECT_TRUE(log.empty()) << "every value set to what it was";

    // Each real change calls the switch first and tells the listener afterwards. The repeated
    // calls add nothing to the log, so the system is not written to without need.
    state->setStartWithSystem(true);
    state->setStartWithSystem(true);
    state->setStartWithSystem(false);
    state->setStartWithSystem(false);
    EXPECT_EQ(log, (std::vector<std::string>{"registered", "start-with-system", "removed",
                                             "start-with-system"}));
}

TEST_F(SettingsStateTest, AListenerStopsWithItsSubscriptionWhicheverGoesFirst) {
    make();
    int calls = 0;
    auto extra = state->subscribe([&calls](Setting) { ++calls; });
    state->setMuted(true);
    // Assigning an empty subscription ends the listening, so the second change of muted leaves the
    // count at 1.
    extra = {};
    state->setMuted(false);
    EXPECT_EQ(calls, 1);

    // One that outlives the state is simply let go.
    auto late = state->subscribe([&calls](Setting) { ++calls; });
    heard = {};
    state.reset();
}

TEST_F(SettingsStateTest, AListenerMayLeaveWhileBeingTold) {
    make();
    std::vector<std::string> order;
    // Declared before the first listener, which captures it by reference, and filled only after
    // that one has subscribed. The test depends on listeners being told in the order they
    // subscribed: the first drops the second during the same notice, and the walk through the
    // listeners must cope with that.
    SettingsState::Subscription second;
    auto first = state->subscribe([&](Setting) {
        order.push_back("first");
        second = {}; // gone before its turn: not called
    });
    second = state->subscribe([&](Setting) { order.push_back("second"); });
    state->setMuted(true);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}
