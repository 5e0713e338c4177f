#include "settings_file.h"

#include "text_mode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#ifndef _WIN32
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

using namespace elnuv;
namespace fs = std::filesystem;

TEST(SoundSettingsParse, ReadsThreeLinesByTheTextModeRules) {
    struct Case {
        const char* what;
        std::string bytes;
        SoundSettings expected;
    };
    const Case cases[] = {
        {"CR LF", "a.wav\r\nb.wav\r\n1\r\n", {u"a.wav", u"b.wav", true}},
        {"LF only", "a.wav\nb.wav\n1\n", {u"a.wav", u"b.wav", true}},
        {"no final line break", "a.wav\r\nb.wav\r\n1", {u"a.wav", u"b.wav", true}},
        {"one line: empty out-sound", "a.wav\r\n", {u"a.wav", u"", false}},
        {"empty file", "", {u"", u"", false}},
        {"Ctrl-Z ends the data", "a.wav\r\nb\x1A.wav\r\n1\r\n", {u"a.wav", u"b", false}},
        {"Windows-1256 name", "\xD5\xE6\xCA.wav\r\nb\r\n0\r\n", {u"صوت.wav", u"b", false}},
        {"a stray CR in the flag", "a\r\nb\r\n\r1\r\n", {u"a", u"b", true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSoundSettings(c.bytes), c.expected) << c.what;
}

TEST(SoundSettingsParse, MutedOnlyByExactlyOne) {
    for (const char* flag : {"0", "", "1 ", " 1", "11", "yes", "true", "01"})
        EXPECT_FALSE(parseSoundSettings(std::string("a\r\nb\r\n") + flag + "\r\n").muted)
            << '"' << flag << '"';
}

TEST(SoundSettingsFormat, WritesCodePageLinesWithCrLf) {
    struct Case {
        const char* what;
        SoundSettings settings;
        std::string bytes;
    };
    const Case cases[] = {
        {"defaults", {}, "playin.wav\r\nplayoff.wav\r\n0\r\n"},
        {"muted", {u"a", u"b", true}, "a\r\nb\r\n1\r\n"},
        {"Arabic in the code page", {u"صوت.wav", u"", false}, "\xD5\xE6\xCA.wav\r\n\r\n0\r\n"},
        {"outside the code page", {u"звук.wav", u"中.wav", false}, "????.wav\r\n?.wav\r\n0\r\n"},
        {"line breaks stay inside their line", {u"a\r\nb", u"c\x1A", true}, "a??b\r\nc?\r\n1\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSoundSettings(c.settings), c.bytes) << c.what;
    EXPECT_EQ(formatSoundSettings({}).size(), 28u);
}

namespace {

std::string bytesOf(const fs::path& file) {
    std::string bytes;
    EXPECT_TRUE(readFileBytes(file, bytes)) << file;
    return bytes;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A settings.dat in a folder of its own, removed afterwards.
class SoundSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("elnuv-settings-" + std::to_string(std::random_device()()));
        ASSERT_TRUE(fs::create_directory(dir_)) << dir_;
        file_ = dir_ / "settings.dat";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(file_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // What an earlier run left: not what this writer would produce, so that a
    // byte-exact comparison shows whether it was touched.
    const std::string oldBytes_ = "old-in.wav\nold-out.wav\n1";
    fs::path dir_;
    fs::path file_;
};

} // namespace

TEST_F(SoundSettingsFile, MissingFileGivesNothing) {
    EXPECT_FALSE(readSoundSettings(file_).has_value());
}

TEST_F(SoundSettingsFile, ArabicNameSurvivesTheFile) {
    const SoundSettings settings{u"أذان.wav", u"صوت الختام.wav", true};
    ASSERT_TRUE(writeSoundSettings(file_, {}));
    ASSERT_TRUE(writeSoundSettings(file_, settings)); // replacing the first
    EXPECT_EQ(readSoundSettings(file_), settings);
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"}) << "no temporary file left";
}

TEST_F(SoundSettingsFile, ReadOnlyFileIsLeftUntouched) {
    writeBytes(file_, oldBytes_);
    fs::permissions(file_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto perms = fs::status(file_).permissions();

    // Holds as root too, whom the system would let write.
    EXPECT_FALSE(writeSoundSettings(file_, {}));
    EXPECT_EQ(bytesOf(file_), oldBytes_);
    EXPECT_EQ(fs::status(file_).permissions(), perms);
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

TEST_F(SoundSettingsFile, MissingFolderWritesNothing) {
    EXPECT_FALSE(writeSoundSettings(dir_ / "gone" / "settings.dat", {}));
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

#ifndef _WIN32

TEST_F(SoundSettingsFile, RewriteKeepsPermissions) {
    // 0666 is wider than what the usual umask lets a new file have.
    for (const auto mode : {fs::perms(0600), fs::perms(0666), fs::perms(0640)}) {
        writeBytes(file_, oldBytes_);
        fs::permissions(file_, mode);
        ASSERT_TRUE(writeSoundSettings(file_, {}));
        EXPECT_EQ(fs::status(file_).permissions(), mode) << std::oct << static_cast<int>(mode);
        EXPECT_EQ(bytesOf(file_), formatSoundSettings({}));
    }
}

namespace {

// Runs `write` in a child process (so that whatever it changes there stays
// there) and tells whether the write reported success.
template <typename Write> bool writeInChild(Write write) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(write() ? 1 : 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    return WEXITSTATUS(status) == 1;
}

} // namespace

TEST_F(SoundSettingsFile, WriteFailingOnFileSizeLimitLeavesOldFile) {
    writeBytes(file_, oldBytes_);
    const bool written = writeInChild([&] {
        // Any write past 8 bytes now fails, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
        return writeSoundSettings(file_, {});
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(bytesOf(file_), oldBytes_);
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

TEST_F(SoundSettingsFile, WriteOnFullDiskLeavesOldFile) {
    // One page of room: the old file fills it.
    const fs::path disk = dir_ / "disk";
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4k") != 0) {
        if (errno == EPERM || errno == EACCES)
            GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        FAIL() << "mount: " << std::strerror(errno);
    }
    struct Unmount {
        const fs::path& at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};

    const fs::path file = disk / "settings.dat";
    writeBytes(file, oldBytes_);
    ASSERT_EQ(bytesOf(file), oldBytes_);

    EXPECT_FALSE(writeSoundSettings(file, {}));
    EXPECT_EQ(bytesOf(file), oldBytes_);
    EXPECT_EQ(entriesOf(disk), std::set<std::string>{"settings.dat"});
}

#endif
