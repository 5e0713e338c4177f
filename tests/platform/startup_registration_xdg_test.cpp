/*
 * Runs the autostart registration against throwaway folders and checks both what it answers and
 * what it leaves on disk. A test points the user folder somewhere under its own root, builds a
 * registration with a chosen machine folder, ticks or unticks it, then reads the entries back from
 * both folders. The kind of machine folder decides the case: one that cannot be made, one that can
 * be written, or one that is read-only. For the read-only kind, calls go through a forked child
 * without write rights, so only changes on disk reach the checks in the parent.
 */
#include "startup_registration_xdg.h"

#include "autostart_entry.h"
#include "regular_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
        // The random number keeps test runs that go on side by side in separate folders.
        root = fs::temp_directory_path() / ("elnuv-xdg-" + std::to_string(seed()));
        fs::create_directories(root);
        std::ofstream(root / "afile") << "not a folder";
    }
    void TearDown() override {
        std::error_code ec;
        // Removing a folder's contents needs write permission on it, which withoutRights() takes
        // away. Tests that never made this folder only fill the error code, which is ignored.
        fs::permissions(readOnlyMachine(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root);
    }

    // The program and its working folder are asked for through callbacks, so a test may change exe
    // or cwd later and the same registration sees the new values. The user folder is passed here,
    // so set it before calling.
    XdgStartupRegistration make(const fs::path& machine) {
        return XdgStartupRegistration(
            machine, user, [this] { return exe; }, [this] { return cwd; });
    }

    static void put(const fs::path& folder, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / kAutostartEntryName, std::ios::binary) << text;
    }

    static std::optional<std::string> entryIn(const fs::path& folder) {
        // No value stands for no readable entry, so comparing with nullopt checks that an entry is
        // gone.
        return readRegularFile(folder / kAutostartEntryName);
    }

    // What the settings window does when it opens: a registered program is
    // registered again, for the program now running.
    static bool openSettings(XdgStartupRegistration& reg) {
        // Asked before anything is written: the result is the state found on opening, and a
        // program that is not registered stays untouched.
        const bool registered = reg.isRegistered();
        if (registered)
            reg.setRegistered(true);
        return registered;
    }

    static std::string contents(const fs::path& file) {
        // The fallback text turns a missing file into an ordinary mismatch in the comparison, with
        // no empty optional to handle.
        return readRegularFile(file).value_or("(unreadable)");
    }

    fs::path root;
    fs::path blockedMachine() const { return root / "afile" / "autostart"; }
    fs::path writableMachine() const { return root / "etc" / "xdg" / "autostart"; }
    // An existing folder this test's unprivileged user may not write to.
    fs::path readOnlyMachine() const { return root / "etc" / "ro" / "autostart"; }
    // Left empty, it stands for a user folder that is not known, as one case of the failure test
    // uses it.
    fs::path user = fs::path(); // set in tests
    fs::path exe = "/opt/El Nuvareth/el-nuvareth";
    fs::path cwd = "/home/u/phrases";
};

TEST_F(XdgStartupRegistrationTest, CheckUncheckAndCheckAgainInTheUserFolder) {
    user = root / "config" / "autostart"; // not there yet
    // With the machine folder out of reach, the user folder is the one place left for the entry.
    auto reg = make(blockedMachine());
    const auto entry = user / kAutostartEntryName;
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

    // Changed after the registration was built: the second tick must ask for both again and not
    // reuse what it wrote first.
    exe = "/usr/local/bin/el-nuvareth";
    cwd = "/srv/moved here";
    reg.setRegistered(true);
    const auto text = contents(user / kAutostartEntryName);
    EXPECT_EQ(text, autostartEntryText(exe, cwd));
    // Spelled out as well as compared with autostartEntryText(), so a mistake in that function
    // cannot hide by being on both sides. Exec is quoted, while Path keeps its space without
    // quotes.
    EXPECT_NE(text.find("Exec=\"/usr/local/bin/el-nuvareth\"\n"), std::string::npos);
    EXPECT_NE(text.find("Path=/srv/moved here\n"), std::string::npos);
}

TEST_F(XdgStartupRegistrationTest, NewEntryGoesToTheMachineFolderWhenItCanBeWritten) {
    user = root / "config" / "autostart";
    auto reg = make(writableMachine());
    reg.setRegistered(true);
    EXPECT_TRUE(reg.isRegistered());
    EXPECT_EQ(entryIn(writableMachine()), autostartEntryText(exe, cwd));
    // The folder itself must be absent, not just the entry: a successful machine entry leaves no
    // trace on the user's side.
    EXPECT_FALSE(fs::exists(root / "config"));

    reg.setRegistered(false);
    EXPECT_FALSE(reg.isRegistered());
    EXPECT_EQ(entryIn(writableMachine()), std::nullopt);
    EXPECT_FALSE(fs::exists(root / "config"));
}

const std::string kOn = "[Desktop Entry]\nExec=/opt/x\n";
const std::string kHidden = "[Desktop Entry]\nExec=/opt/x\nHidden=true\n";
// CRLF line ends and spaces around the equals sign are deliberate: the switch must still be
// recognised in this form.
const std::string kGnomeOff =
    "[Desktop Entry]\r\nExec=/opt/x\r\nX-GNOME-Autostart-enabled = false\r\n";

// The user's entry hides the machine's one of the same name, as on the desktop.
TEST_F(XdgStartupRegistrationTest, RegisteredWhenTheEntryThatCountsIsSwitchedOn) {
    user = root / "config" / "autostart";
    struct Case {
        const char* what;
        // No value means that no entry is put in that folder.
        std::optional<std::string> machine, user;
        bool registered;
    };
    // Where a user entry exists it alone decides, whatever the machine's says. Hidden over on
    // gives false, and on over hidden gives true.
    const Case cases[] = {
        {"no entry", {}, {}, false},
        {"machine's, on", kOn, {}, true},
        {"machine's, hidden", kHidden, {}, false},
        {"user's, on", {}, kOn, true},
        {"user's, hidden", {}, kHidden, false},
        {"user's, switched off for GNOME", {}, kGnomeOff, false},
        {"user's hidden over machine's on", kOn, kHidden, false},
        {"user's switched off over machine's on", kOn, kGnomeOff, false},
        {"user's on over machine's hidden", kHidden, kOn, true},
        {"user's unreadable over machine's on", kOn, "(a folder)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one root, so entries of the case before must go first.
        fs::remove_all(writableMachine());
        fs::remove_all(user);
        if (c.machine)
            put(writableMachine(), *c.machine);
        // A folder with the entry's name cannot be read as a file, yet it still hides the
        // machine's entry, so the expected answer is off.
        if (c.user == "(a folder)")
            fs::create_directories(user / kAutostartEntryName);
        else if (c.user)
            put(user, *c.user);
        EXPECT_EQ(make(writableMachine()).isRegistered(), c.registered);
        // Now only the user's entry can count. "machine's, on" is true above and false here, while
        // cases with a user entry keep their answer.
        EXPECT_EQ(make(blockedMachine()).isRegistered(), c.user ? c.registered : false)
            << "without a machine folder";
    }
}

TEST_F(XdgStartupRegistrationTest, SwitchedOffUserEntryIsLeftAloneUntilTicked) {
    user = root / "config" / "autostart";
    for (const auto& off : {kHidden, kGnomeOff}) {
        for (const bool machineEntry : {false, true}) {
            SCOPED_TRACE(off + (machineEntry ? " over the machine's entry" : ""));
            fs::remove_all(writableMachine());
            fs::remove_all(user);
            if (machineEntry)
                put(writableMachine(), kOn);
            put(user, off);
            auto reg = make(writableMachine());

            // Off must be reported and nothing rewritten, or merely opening the settings would
            // undo the user's choice.
            EXPECT_FALSE(openSettings(reg));
            EXPECT_EQ(entryIn(user), off) << "switched back on";

            // Ticking puts our own entry where the user's was: it counts there.
            reg.setRegistered(true);
            // The machine folder is writable here, but an entry written there would stay hidden
            // behind the user's switched-off one. So the user's is replaced and the machine's
            // keeps its text.
            EXPECT_TRUE(reg.isRegistered());
            EXPECT_EQ(entryIn(user), autostartEntryText(exe, cwd));
            EXPECT_EQ(entryIn(writableMachine()), machineEntry ? std::optional(kOn) : std::nullopt);
            EXPECT_TRUE(openSettings(reg));
        }
    }
}

TEST_F(XdgStartupRegistrationTest, CheckingAgainRewritesTheUsersEntryThatCounts) {
    user = root / "config" / "autostart";
    put(writableMachine(), kOn);
    put(user, kOn);
    auto reg = make(writableMachine());
    EXPECT_TRUE(openSettings(reg));
    EXPECT_EQ(entryIn(user), autostartEntryText(exe, cwd));
    EXPECT_EQ(entryIn(writableMachine()), kOn) << "a second entry would change nothing";

    // Both entries have to go: with only the user's removed, the machine's would count again and
    // the program would still start.
    reg.setRegistered(false);
    EXPECT_FALSE(reg.isRegistered());
    EXPECT_EQ(entryIn(user), std::nullopt);
    EXPECT_EQ(entryIn(writableMachine()), std::nullopt);
}

namespace {

// Runs `act` in a child process as a user who may not write the machine's
// folder: nobody when the tests run as root (root may write anywhere; the
// user's folder then belongs to nobody), this user otherwise, the machine's
// folder made read-only. The child's answer, or nullopt when it failed.
std::optional<int> withoutRights(const fs::path& machine, const fs::path& userHome,
                                 const std::function<int()>& act) {
    fs::permissions(machine,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool root = geteuid() == 0;
    if (root) {
        // The iterator gives what is inside the folder but not the folder itself, which gets its
        // own call below. lchown changes a link and not what it points to.
        for (const auto& item : fs::recursive_directory_iterator(userHome))
            lchown(item.path().c_str(), 65534, 65534);
        lchown(userHome.c_str(), 65534, 65534);
    }
    // The child works on a copy of memory: what it writes to disk stays, but changes to captured
    // objects are lost. Its only answer is the exit status.
    const pid_t child = fork();
    if (child == 0) {
        // The user id goes last, since dropping root first would take away the right to change the
        // groups. Status 100 is reserved for a failure here, so `act` must not return it.
        if (root && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        // _exit skips the exit handlers and stdio buffers inherited from the test program, so
        // nothing is run or printed twice.
        _exit(act());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 100)
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace

TEST_F(XdgStartupRegistrationTest, MachineEntryThatCannotBeWrittenIsSwitchedOffForTheUser) {
    const fs::path home = root / "home";
    user = home / "autostart"; // not there yet
    fs::create_directories(home);
    put(readOnlyMachine(), kOn);
    auto reg = make(readOnlyMachine());
    // A failed child gives nullopt, which equals neither 0 nor 1, so the checks below fail instead
    // of passing by accident.
    const auto registered = [&] {
        return withoutRights(readOnlyMachine(), home, [&] { return reg.isRegistered() ? 1 : 0; });
    };
    const auto tick = [&](bool on) {
        withoutRights(readOnlyMachine(), home, [&] {
            reg.setRegistered(on);
            return 0;
        });
    };

    // Opening the settings: it starts already, and no copy is added.
    ASSERT_EQ(registered(), 1);
    tick(true);
    EXPECT_EQ(entryIn(user), std::nullopt);

    // The machine's entry cannot be removed, so unticking has to leave a user entry that is
    // switched off. Having no user entry would let the machine's count again.
    tick(false);
    EXPECT_EQ(registered(), 0);
    ASSERT_TRUE(entryIn(user));
    EXPECT_FALSE(autostartEntryEnabled(*entryIn(user)));

    tick(true);
    EXPECT_EQ(registered(), 1);
    EXPECT_EQ(entryIn(user), autostartEntryText(exe, cwd));

    tick(false);
    EXPECT_EQ(registered(), 0);
    EXPECT_EQ(entryIn(readOnlyMachine()), kOn);
}

TEST_F(XdgStartupRegistrationTest, HiddenMachineEntryIsOverriddenByTheUsersOwn) {
    const fs::path home = root / "home";
    user = home / "autostart";
    fs::create_directories(home);
    put(readOnlyMachine(), kHidden);
    auto reg = make(readOnlyMachine());
    const auto run = [&](std::function<int()> act) {
        return withoutRights(readOnlyMachine(), home, act);
    };

    EXPECT_EQ(run([&] { return reg.isRegistered() ? 1 : 0; }), 0);
    EXPECT_EQ(run([&] {
                  reg.setRegistered(true);
                  return reg.isRegistered() ? 1 : 0;
              }),
              1);
    EXPECT_EQ(entryIn(user), autostartEntryText(exe, cwd));
    // Here unticking can simply delete the user's entry, because the machine's hidden one beneath
    // it already means off.
    EXPECT_EQ(run([&] {
                  reg.setRegistered(false);
                  return reg.isRegistered() ? 1 : 0;
              }),
              0);
    EXPECT_EQ(entryIn(user), std::nullopt);
    EXPECT_EQ(entryIn(readOnlyMachine()), kHidden);
}

// Whoever may write the entry chooses what runs at this user's login.
TEST_F(XdgStartupRegistrationTest, NothingMadeIsOpenToOthersUnderAnOpenUmask) {
    const auto modeOf = [](const fs::path& path) {
        struct stat info {};
        // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
        // sticky bits.
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    // With nothing masked, the modes found below are those the code asked for itself. The umask
    // belongs to the whole process, so it is put back before the checks.
    const mode_t old = umask(000);
    fs::permissions(root, fs::perms(0755));
    user = root / "home" / ".config" / "autostart"; // none of it there yet
    make(blockedMachine()).setRegistered(true);
    const fs::path userFolder = user;
    // The machine's folder, made when root ticks the box first.
    user = root / "root" / ".config" / "autostart";
    make(writableMachine()).setRegistered(true);
    umask(old);

    user = userFolder;
    ASSERT_TRUE(entryIn(user));
    // Each folder made on the way is checked, not only the last: a parent open to others would let
    // them swap what lies below it.
    for (const fs::path& folder : {root / "home", root / "home" / ".config", user})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_EQ(modeOf(user / kAutostartEntryName), 0644u);
    ASSERT_TRUE(entryIn(writableMachine()));
    for (const fs::path& folder : {root / "etc", writableMachine()})
        EXPECT_EQ(modeOf(folder), 0755u) << folder;
    EXPECT_EQ(modeOf(writableMachine() / kAutostartEntryName), 0644u);
}

TEST_F(XdgStartupRegistrationTest, FailuresAreSilentAndWriteNothing) {
    struct Case {
        const char* what;
        fs::path user;
        fs::path exe;
    };
    // The first three rows copy the fixture's exe or an empty path before the loop assigns to it,
    // so later cases do not see an earlier one's value.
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
        // The last two cases could make this folder, so its absence shows that the program path is
        // checked before anything is created.
        EXPECT_FALSE(fs::exists(root / "config"));
    }
}

} // namespace
