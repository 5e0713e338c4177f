/*
 * Saves files through writeFileAtomically and checks that the target holds either its old bytes or
 * the new ones, whole, and that no temporary file outlives a completed save. The fixture gives
 * each test a folder of its own with the paths of a target and its temporary. A test first sets
 * the scene there with strays, a held lock, rival threads, killed children or links, then saves
 * and compares the result, the bytes and the folder's entries. Permissions, kills and ownership
 * are tried on POSIX systems, and the ownership tests are skipped unless root runs them.
 */
#include "atomic_file.h"

#include "text_mode.h"

#include "file_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include "child_process.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace elnuv;
namespace fs = std::filesystem;

namespace {

using elnuv::testing::bytesOf;
using elnuv::testing::entriesOf;
using elnuv::testing::writeBytes;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() / ("elnuv-atomic-" + std::to_string(std::random_device()()));
        // create_directory returns false for a folder that already exists, so a random name
        // already taken stops the test instead of mixing with foreign files.
        ASSERT_TRUE(fs::create_directory(dir_)) << dir_;
        file_ = dir_ / "settings.dat";
        temporary_ = dir_ / "settings.dat.tmp";
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there rather than throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path file_;
    fs::path temporary_;
};

// Holds the temporary file the way a saver does while it writes.
class OtherSaver {
public:
    // Windows refuses other opens through the sharing mode, while POSIX uses an flock. That lock
    // belongs to the open file description, so it also holds against a second open made by this
    // same process.
    explicit OtherSaver(const fs::path& temporary) {
#ifdef _WIN32
        _wsopen_s(&fd_, temporary.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _SH_DENYRW,
                  _S_IREAD | _S_IWRITE);
#else
        fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
#endif
        EXPECT_GE(fd_, 0) << temporary;
    }
    ~OtherSaver() {
        release();
    }
    // Closing the descriptor drops the lock but leaves the file on disk. Setting fd_ to -1 lets
    // the destructor follow an explicit release without closing twice.
    void release() {
        if (fd_ < 0)
            return;
#ifdef _WIN32
        _close(fd_);
#else
        ::close(fd_);
#endif
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

} // namespace

TEST_F(AtomicFile, SaveClearsEveryStrayTemporaryOfItsFile) {
    writeBytes(file_, "old");
    // What interrupted saves leave: this version's one temporary file and the
    // numbered ones of earlier versions (up to six digits, not zero-padded).
    for (const char* stray : {"settings.dat.tmp", "settings.dat.tmp-7", "settings.dat.tmp-000042",
                              "settings.dat.tmp-999999"})
        writeBytes(dir_ / stray, "half a save");
    // Not ours to remove.
    const std::set<std::string> others = {"settings.dat.tmp-1234567", "settings.dat.tmp-12a",
                                          "settings.dat.tmp-", "other.dat.tmp-12",
                                          "xsettings.dat.tmp-12"};
    // Each name misses the pattern in one way: seven digits, a letter after the digits, no digits,
    // another base name, and an extra letter in front.
    for (const auto& name : others)
        writeBytes(dir_ / name, "someone else's");
    // The name fits the numbered pattern, but it is a folder, and clearing strays must leave it
    // standing.
    fs::create_directory(dir_ / "settings.dat.tmp-13");

    ASSERT_EQ(writeFileAtomically(file_, "new"), WriteResult::Written);
    EXPECT_EQ(bytesOf(file_), "new");
    auto expected = others;
    expected.insert({"settings.dat", "settings.dat.tmp-13"});
    EXPECT_EQ(entriesOf(dir_), expected);
    for (const auto& name : others)
        EXPECT_EQ(bytesOf(dir_ / name), "someone else's") << name;
}

TEST_F(AtomicFile, ConcurrentSavesNeverMix) {
    // Of different sizes, so that a mix of the two cannot pass for either.
    const std::string a(96 * 1024, 'a');
    const std::string b(160 * 1024, 'b');
    std::atomic<int> failed{0};
    std::atomic<bool> done{false};
    // Both threads save 60 times over the same temporary, so each must wait for the other. A save
    // that gives up instead of waiting is counted in `failed`, which is atomic because both
    // threads raise it.
    const auto saveMany = [&](const std::string& bytes) {
        for (int i = 0; i < 60; ++i)
            if (writeFileAtomically(file_, bytes) != WriteResult::Written)
                ++failed;
    };
    std::thread first(saveMany, a);
    std::thread second(saveMany, b);
#ifndef _WIN32
    // Windows cannot rename over a file a reader holds open: read on POSIX only.
    std::thread reader([&] {
        // The target does not exist until the first save lands, so an unreadable result is passed
        // over and not compared.
        while (!done) {
            const std::string seen = bytesOf(file_);
            if (seen != "(unreadable)") {
                EXPECT_TRUE(seen == a || seen == b) << "a mix of " << seen.size() << " bytes";
            }
        }
    });
#endif
    first.join();
    second.join();
    // Set after both savers have ended, so the reader watches through the whole contest; set later
    // than the reader's join, it would leave that join waiting forever.
    done = true;
#ifndef _WIN32
    reader.join();
#endif
    EXPECT_EQ(failed, 0);
    const std::string last = bytesOf(file_);
    EXPECT_TRUE(last == a || last == b);
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

TEST_F(AtomicFile, GivesUpOnASaverThatNeverFinishes) {
    writeBytes(file_, "old");
    // The lock is held from this same thread, so a save that waited without limit would hang the
    // test here.
    OtherSaver stuck(temporary_);
    EXPECT_EQ(writeFileAtomically(file_, "new"), WriteResult::Failed)
        << "returns, having waited a while only";
    EXPECT_EQ(bytesOf(file_), "old");

    stuck.release(); // as when that program is killed
    // The released temporary is still on disk, so this save must take over an existing file and
    // leave none behind.
    ASSERT_EQ(writeFileAtomically(file_, "new"), WriteResult::Written);
    EXPECT_EQ(bytesOf(file_), "new");
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

#ifndef _WIN32

TEST_F(AtomicFile, SavesKilledAtAnyMomentLeaveOneStrayAtMost) {
    const std::string first(256 * 1024, '1');
    const std::string second(200 * 1024, '2');
    std::mt19937 random(std::random_device{}());
    // Counts the rounds that left a temporary, which proves that some kills really landed between
    // the start and the end of a save.
    int killedMidSave = 0;
    for (int round = 0; round < 150; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // The child never leaves this loop, so it cannot run on into the rest of the test or
            // its TearDown. Contents alternate, beginning with `second`, so successive saves
            // differ in bytes and in length.
            for (bool odd = false;; odd = !odd) {
                writeFileAtomically(file_, odd ? first : second);
                if (ready[1] >= 0) {
                    close(ready[1]); // one whole save done: the parent may kill
                    ready[1] = -1;
                }
            }
        }
        // The parent has to close its own copy of the write end, or the read below would never see
        // end of file.
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 0); // end of file: the child has saved once
        close(ready[0]);
        // A delay of 0 to 2999 microseconds spreads the kills over different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(pid, SIGKILL);
        // Once the child is reaped its descriptors are closed and its lock is gone, so the folder
        // no longer changes while it is examined.
        waitpid(pid, nullptr, 0);

        const std::string now = bytesOf(file_);
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size();
        // Each child completes a save before it may be killed, so strays of earlier rounds are
        // cleared and do not pile up over the 150 rounds.
        auto entries = entriesOf(dir_);
        entries.erase("settings.dat");
        if (!entries.empty())
            ++killedMidSave;
        ASSERT_TRUE(entries.empty() || entries == std::set<std::string>{"settings.dat.tmp"})
            << "round " << round << ": " << entries.size() << " strays";
    }
    EXPECT_GT(killedMidSave, 0) << "no kill landed inside a save: the test shows nothing";

    ASSERT_EQ(writeFileAtomically(file_, "after"), WriteResult::Written);
    EXPECT_EQ(bytesOf(file_), "after");
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

TEST_F(AtomicFile, NewFileGetsNewFilePermissionsWhateverAStrayHad) {
    writeBytes(temporary_, "half a save");
    fs::permissions(temporary_, fs::perms(0600));
    // The old mask is put back before the assertion, since a failed ASSERT returns at once and
    // would leave 022 in force for later tests. A new file asks for at most 0666, and less 022
    // that is 0644, not the stray's 0600.
    const mode_t mask = umask(022);
    const bool written = writeFileAtomically(file_, "new") == WriteResult::Written;
    umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0644));
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

// Sets the umask for a test, and puts the old one back after it.
class Umask {
public:
    // umask can be read only by setting it, so the one call both installs the new mask and yields
    // the old.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

mode_t modeOf(const fs::path& path) {
    // lstat describes a link itself rather than its target. The mask 07777 keeps the permission,
    // set-id and sticky bits and drops the file type.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(AtomicFile, NeverWritableByOthersWhateverTheUmask) {
    struct Case {
        mode_t umask;
        int oldMode; // -1: no file yet
        mode_t mode;
    };
    // With no old file the mode follows the umask but never grants write to group or others: 000
    // still gives 0644, and 077 gives 0600. An old file's mode is kept less those write bits,
    // whatever the umask: 0666 becomes 0644, while 0640 stays 0640 even under 077.
    const Case cases[] = {
        {000, -1, 0644},   {022, -1, 0644},   {077, -1, 0600},
        {000, 0666, 0644}, {000, 0600, 0600}, {077, 0640, 0640},
    };
    for (const auto& c : cases) {
        // std::to_string prints decimal, so umask 022 appears as 18 in a failure message.
        SCOPED_TRACE("umask " + std::to_string(c.umask) + ", old " + std::to_string(c.oldMode));
        // The previous row left a file, and a row with -1 must start without one.
        fs::remove(file_);
        if (c.oldMode >= 0) {
            writeBytes(file_, "old");
            ASSERT_EQ(::chmod(file_.c_str(), static_cast<mode_t>(c.oldMode)), 0);
        }
        const Umask mask(c.umask);
        ASSERT_EQ(writeFileAtomically(file_, "new"), WriteResult::Written);
        EXPECT_EQ(modeOf(file_), c.mode);
    }
}

TEST_F(AtomicFile, NewFoldersAreMadeWithTheModeAskedLessTheUmask) {
    // With a mask of zero nothing is taken from the mode, so the 0700 checked below can come only
    // from the argument.
    const Umask mask(000);
    fs::permissions(dir_, fs::perms(0755));
    const fs::path deepest = dir_ / "config" / "autostart";
    ASSERT_TRUE(createFolders(deepest, fs::perms::owner_all));
    EXPECT_EQ(modeOf(dir_ / "config"), 0700u);
    EXPECT_EQ(modeOf(deepest), 0700u);
    EXPECT_EQ(modeOf(dir_), 0755u) << "a folder already there is left as it is";
    EXPECT_TRUE(createFolders(deepest, fs::perms::all)) << "already there";
    // Asking again with wider permissions succeeds without widening the folder.
    EXPECT_EQ(modeOf(deepest), 0700u);

    writeBytes(dir_ / "afile", "");
    // A regular file stands where a parent folder is needed, so nothing can be made below it.
    EXPECT_FALSE(createFolders(dir_ / "afile" / "below", fs::perms::owner_all));
}

// The rest needs files and links of another user: root makes them.
class AtomicFileAsRoot : public AtomicFile {
protected:
    void SetUp() override {
        // The skip returns before the base SetUp, so dir_ stays empty, and TearDown, which still
        // runs, finds nothing to remove.
        if (::geteuid() != 0)
            GTEST_SKIP() << "making another user's files needs root";
        AtomicFile::SetUp();
    }
};

TEST_F(AtomicFileAsRoot, LinkFollowedOnlyWhenOursOrTheFolderOwners) {
    using test::kNobody;
    // Root runs the save; nobody is the other user. (what, link's owner,
    // folder's owner, a link of ours in front of it, the result)
    struct Case {
        const char* what;
        uid_t linkOwner;
        uid_t folderOwner;
        bool ourLinkFirst;
        WriteResult result;
    };
    const Case cases[] = {
        {"our own link", 0, 0, false, WriteResult::Written},
        {"the folder owner's link", kNobody, kNobody, false, WriteResult::Written},
        {"another user's link in our folder", kNobody, 0, false, WriteResult::ForeignLink},
        {"our link to another user's", kNobody, 0, true, WriteResult::ForeignLink},
    };
    const fs::path victim = dir_ / "victim";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's index in the table names its folder, so no row meets the links of another.
        const fs::path shared = dir_ / std::to_string(&c - cases);
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        // Written anew for each row, because a save that is let through changes it to "new".
        writeBytes(victim, "victim's own");
        const fs::path link = shared / "settings.dat";
        fs::create_symlink(victim, link);
        // lchown changes the owner of the link; chown would follow it and change the victim
        // instead.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        fs::path saved = link;
        if (c.ourLinkFirst) {
            // The path becomes front link, then link, then victim. The front link is root's own,
            // so a refusal shows that the later links are checked too.
            saved = dir_ / ("front" + std::to_string(&c - cases));
            fs::create_symlink(link, saved);
        }

        EXPECT_EQ(writeFileAtomically(saved, "new"), c.result);
        const bool written = c.result == WriteResult::Written;
        // An accepted save goes through the link to its target, and the link itself stays a link.
        EXPECT_EQ(bytesOf(victim), written ? "new" : "victim's own");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(entriesOf(shared), std::set<std::string>{"settings.dat"});
    }

    // Refused whatever it leads to, even nowhere: nothing is made there.
    const fs::path broken = dir_ / "settings.dat";
    fs::create_symlink(dir_ / "nowhere", broken);
    ASSERT_EQ(::lchown(broken.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(writeFileAtomically(broken, "new"), WriteResult::ForeignLink);
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

TEST_F(AtomicFileAsRoot, RootSavingAUsersFileLeavesItTheirs) {
    using test::kNobody;
    writeBytes(file_, "old");
    // The folder changes hands as well, since the later save without root has to create its
    // temporary there.
    ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    ASSERT_EQ(writeFileAtomically(file_, "new"), WriteResult::Written);
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    // A file that root creates belongs to root, so the owner, group and mode must be carried over
    // from the old file to the one replacing it.
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // Still theirs to save.
    EXPECT_TRUE(test::inChildWithoutRoot(
        [&] { return writeFileAtomically(file_, "theirs") == WriteResult::Written; }));
    EXPECT_EQ(bytesOf(file_), "theirs");
}

#endif
