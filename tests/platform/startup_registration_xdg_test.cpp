#include "startup_registration_xdg.h"

#include "autostart_entry.h"
#include "text_mode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace elnuv;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test. Its "machine" autostart folder sits under a plain
// file, so nothing can be made there even by root; tests that want it
// writable use `writableMachine` instead.
class XdgStartupRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root = fs::temp_directory_path() / ("elnuv-xdg-" + std::to_string(seed()));
        fs::create_directories(root);
        std::ofstream(root / "afile") << "not a folder";
    }
    void TearDown() override { fs::remove_all(root); }

    XdgStartupRegistration make(const fs::path& machine) {
        return XdgStartupRegistration(
            machine, user, [this] { return exe; }, [this] { return cwd; });
    }

    static std::string contents(const fs::path& file) {
        std::string bytes;
        return readFileBytes(file, bytes) ? bytes : "(unreadable)";
    }

    fs::path root;
    fs::path blockedMachine() const { return root / "afile" / "autostart"; }
    fs::path writableMachine() const { return root / "etc" / "xdg" / "autostart"; }
    fs::path user = fs::path(); // set in tests
    fs::path exe = "/opt/El Nuvareth/el-nuvareth";
    fs::path cwd = "/home/u/phrases";
};

TEST_F(XdgStartupRegistrationTest, CheckUncheckAndCheckAgainInTheUserFolder) {
    user = root / "config" / "autostart"; // not there yet
    auto reg = make(blockedMachine());
    const auto entry = user / kAutostartEntryName;
    EXPECT_EQ(reg.entryPath(), entry);
    EXPECT_FALSE(reg.isRegistered());

    reg.setRegistered(true);
    EXPECT_TRUE(reg.isRegistered());
    EXPECT_EQ(contents(entry), autostartEntryText(exe, cwd));

    reg.setRegistered(false);
    EXPECT_FALSE(reg.isRegistered());
    EXPECT_FALSE(fs::exists(entry));
    reg.setRegistered(false); // nothing left to remove: still fine
    EXPECT_FALSE(reg.isRegistered());

    reg.setRegistered(true);
    EXPECT_TRUE(reg.isRegistered());
    EXPECT_EQ(contents(entry), autostartEntryText(exe, cwd));
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST_F(XdgStartupRegistrationTest, CheckingAgainRewritesWithTheProgramNowRunning) {
    user = root / "config" / "autostart";
    auto reg = make(blockedMachine());
    reg.setRegistered(true);

    exe = "/usr/local/bin/el-nuvareth";
    cwd = "/srv/moved here";
    reg.setRegistered(true);
    const auto text = contents(user / kAutostartEntryName);
    EXPECT_EQ(text, autostartEntryText(exe, cwd));
    EXPECT_NE(text.find("Exec=\"/usr/local/bin/el-nuvareth\"\n"), std::string::npos);
    EXPECT_NE(text.find("Path=/srv/moved here\n"), std::string::npos);
}

TEST_F(XdgStartupRegistrationTest, MachineFolderWinsWhenItCanBeWritten) {
    user = root / "config" / "autostart";
    auto reg = make(writableMachine());
    const auto machineEntry = writableMachine() / kAutostartEntryName;
    EXPECT_EQ(reg.entryPath(), machineEntry);

    // An entry of the user's own does not count: a change would not act on it.
    fs::create_directories(user);
    std::ofstream(user / kAutostartEntryName) << "[Desktop Entry]\n";
    EXPECT_FALSE(reg.isRegistered());

    reg.setRegistered(true);
    EXPECT_TRUE(reg.isRegistered());
    EXPECT_EQ(contents(machineEntry), autostartEntryText(exe, cwd));
    EXPECT_EQ(contents(user / kAutostartEntryName), "[Desktop Entry]\n");

    reg.setRegistered(false);
    EXPECT_FALSE(fs::exists(machineEntry));
    EXPECT_TRUE(fs::exists(user / kAutostartEntryName));
}

TEST_F(XdgStartupRegistrationTest, UserEntryCountsWhenTheMachineFolderIsOutOfReach) {
    user = root / "config" / "autostart";
    fs::create_directories(user);
    std::ofstream(user / kAutostartEntryName) << "[Desktop Entry]\n";
    EXPECT_TRUE(make(blockedMachine()).isRegistered());
    EXPECT_TRUE(make(fs::path()).isRegistered()) << "no machine folder at all";
}

TEST_F(XdgStartupRegistrationTest, FailuresAreSilentAndWriteNothing) {
    struct Case {
        const char* what;
        fs::path user;
        fs::path exe;
    };
    const Case cases[] = {
        {"no user folder known", fs::path(), exe},
        {"user folder cannot be made", root / "afile" / "config" / "autostart", exe},
        {"running program unknown", root / "config" / "autostart", fs::path()},
        {"program path a desktop entry cannot hold", root / "config" / "autostart",
         "/opt/new\nline/el-nuvareth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user = c.user;
        exe = c.exe;
        auto reg = make(blockedMachine());
        reg.setRegistered(true);
        EXPECT_FALSE(reg.isRegistered());
        reg.setRegistered(false);
        EXPECT_FALSE(fs::exists(root / "config"));
    }
}

} // namespace
