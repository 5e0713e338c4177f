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
        ASSERT_TRUE(fs::create_directory(dir_)) << dir_;
        file_ = dir_ / "settings.dat";
        temporary_ = dir_ / "settings.dat.tmp";
    }
    void TearDown() override {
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
    for (const auto& name : others)
        writeBytes(dir_ / name, "someone else's");
    fs::create_directory(dir_ / "settings.dat.tmp-13");

    ASSERT_TRUE(writeFileAtomically(file_, "new"));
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
    const auto saveMany = [&](const std::string& bytes) {
        for (int i = 0; i < 60; ++i)
            if (!writeFileAtomically(file_, bytes))
                ++failed;
    };
    std::thread first(saveMany, a);
    std::thread second(saveMany, b);
#ifndef _WIN32
    // Windows cannot rename over a file a reader holds open: read on POSIX only.
    std::thread reader([&] {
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
    OtherSaver stuck(temporary_);
    EXPECT_FALSE(writeFileAtomically(file_, "new")) << "returns, having waited a while only";
    EXPECT_EQ(bytesOf(file_), "old");

    stuck.release(); // as when that program is killed
    ASSERT_TRUE(writeFileAtomically(file_, "new"));
    EXPECT_EQ(bytesOf(file_), "new");
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

#ifndef _WIN32

TEST_F(AtomicFile, SavesKilledAtAnyMomentLeaveOneStrayAtMost) {
    const std::string first(256 * 1024, '1');
    const std::string second(200 * 1024, '2');
    std::mt19937 random(std::random_device{}());
    int killedMidSave = 0;
    for (int round = 0; round < 150; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            for (bool odd = false;; odd = !odd) {
                writeFileAtomically(file_, odd ? first : second);
                if (ready[1] >= 0) {
                    close(ready[1]); // one whole save done: the parent may kill
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 0); // end of file: the child has saved once
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        const std::string now = bytesOf(file_);
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size();
        auto entries = entriesOf(dir_);
        entries.erase("settings.dat");
        if (!entries.empty())
            ++killedMidSave;
        ASSERT_TRUE(entries.empty() || entries == std::set<std::string>{"settings.dat.tmp"})
            << "round " << round << ": " << entries.size() << " strays";
    }
    EXPECT_GT(killedMidSave, 0) << "no kill landed inside a save: the test shows nothing";

    ASSERT_TRUE(writeFileAtomically(file_, "after"));
    EXPECT_EQ(bytesOf(file_), "after");
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

TEST_F(AtomicFile, NewFileGetsNewFilePermissionsWhateverAStrayHad) {
    writeBytes(temporary_, "half a save");
    fs::permissions(temporary_, fs::perms(0600));
    const mode_t mask = umask(022);
    const bool written = writeFileAtomically(file_, "new");
    umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0644));
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

#endif
