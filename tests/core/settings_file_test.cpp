/*
 * Checks how sound settings turn into the bytes of settings.dat and back, first in memory and then
 * on disk. The parse and format tests are tables of byte strings, with text-mode line rules and a
 * choice between Windows-1256 and UTF-8 made for the whole file. The disk tests run in a fresh
 * folder and pair each write result with the file's bytes and, mostly, the folder's exact listing,
 * so that a failed save must leave the old file whole and no temporary file behind. The POSIX-only
 * tests add links, FIFOs, user rights and full disks, some of them in a child process so that
 * changed rights or limits don't reach the other tests.
 */
#include "settings_file.h"

#include "cp1256.h"
#include "text_mode.h"

#include "file_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#ifndef _WIN32
#include "child_process.h"

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    // Lines are found by position, so a missing one reads as empty: "a.wav" alone gives an empty
    // out-sound and an unmuted flag. Ctrl-Z cuts the second name to "b" and takes the flag line
    // with it, hence false although a 1 follows. A CR counts for nothing even without its LF, so
    // "\r1" is still the flag 1.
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
        EXPECT_EQ(parseSoundSettings(c.bytes, SettingsEncoding::Utf8WhenNeeded), c.expected)
            << c.what;
}

// The choice between encodings falls on the file as a whole, never line by line. The bytes C5 82
// are one letter in UTF-8 but two characters in Windows-1256, so the expected name shows which way
// was taken.
TEST(SoundSettingsParse, TellsUtf8FromTheCodePageByTheWholeFile) {
    struct Case {
        const char* what;
        std::string bytes;
        SettingsEncoding encoding;
        SoundSettings expected;
    };
    const auto utf8 = SettingsEncoding::Utf8WhenNeeded;
    // In the third case D5 is followed by a dot instead of a continuation byte, so the first line,
    // valid UTF-8 by itself, is read as the code page too. In the fourth, FF could never occur in
    // UTF-8, but it stands after Ctrl-Z and so has no say. The byte-order mark is a literal of its
    // own because the "a" after it would otherwise be taken as another hex digit of \xBF.
    const Case cases[] = {
        {"UTF-8 names",
         "/home/\xC5\x82ukasz/a.wav\r\n\xE4\xB8\xAD.wav\r\n0\r\n",
         utf8,
         {u"/home/łukasz/a.wav", u"中.wav", false}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "a.wav\r\nb.wav\r\n1\r\n",
         utf8,
         {u"a.wav", u"b.wav", true}},
        {"one line not UTF-8: all the code page",
         "\xC5\x82.wav\r\n\xD5.wav\r\n0\r\n",
         utf8,
         {cp1256ToUtf16("\xC5\x82.wav"), u"ص.wav", false}},
        {"bytes after Ctrl-Z do not count",
         "\xC5\x82.wav\r\nb\r\n0\x1A\xFF",
         utf8,
         {u"ł.wav", u"b", false}},
        {"the code page alone",
         "\xC5\x82.wav\r\nb\r\n0\r\n",
         SettingsEncoding::CodePage,
         {cp1256ToUtf16("\xC5\x82.wav"), u"b", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSoundSettings(c.bytes, c.encoding), c.expected) << c.what;
}

// Anything but a bare 1 means sound on, with no trimming and no number parsing: "01" and "1 "
// don't mute. The bytes are plain ASCII, the same in both encodings, so the default encoding will
// do.
TEST(SoundSettingsParse, MutedOnlyByExactlyOne) {
    for (const char* flag : {"0", "", "1 ", " 1", "11", "yes", "true", "01"})
        EXPECT_FALSE(parseSoundSettings(std::string("a\r\nb\r\n") + flag + "\r\n").muted)
            << '"' << flag << '"';
}

TEST(SoundSettingsParse, OptionalLinesForThePaceAndTheFullScreenWait) {
    struct Case {
        const char* what;
        std::string tail; // after "a\r\nb\r\n0\r\n"
        int minutes;
        bool wait;
    };
    // A pace outside 1 to 120 is dropped for the default, not moved to the nearest limit: 121
    // gives 5, not 120. Blanks and signs make it invalid as well. The fifth line is judged by
    // itself, so "x" followed by 0 gives 5 minutes without waiting, and as only an exact 0 turns
    // waiting off, a damaged line keeps the default.
    const Case cases[] = {
        {"three lines: 5 minutes, waiting", "", 5, true},
        {"a chosen pace", "12\r\n", 12, true},
        {"the smallest", "1\r\n", 1, true},
        {"the largest", "120\r\n", 120, true},
        {"LF only, no final break", "7\n0", 7, false},
        {"zero", "0\r\n", 5, true},
        {"above the range", "121\r\n", 5, true},
        {"far above the range", "99999\r\n", 5, true},
        {"not a number", "abc\r\n", 5, true},
        {"a blank before", " 7\r\n", 5, true},
        {"a blank after", "7 \r\n", 5, true},
        {"a sign", "+7\r\n", 5, true},
        {"an empty fourth line", "\r\n", 5, true},
        {"waiting off", "5\r\n0\r\n", 5, false},
        {"waiting on", "30\r\n1\r\n", 30, true},
        {"a bad fourth line leaves the fifth", "x\r\n0\r\n", 5, false},
        {"only an exact 0 turns waiting off", "5\r\n 0\r\n", 5, true},
        {"lines after the fifth are ignored", "9\r\n0\r\nmore\r\n", 9, false},
    };
    for (const auto& c : cases) {
        const SoundSettings read = parseSoundSettings("a\r\nb\r\n0\r\n" + c.tail);
        EXPECT_EQ(read.everyMinutes, c.minutes) << c.what;
        EXPECT_EQ(read.waitWhileFullScreen, c.wait) << c.what;
        // Both names in one comparison: the optional lines must not shift or alter what comes
        // before them.
        EXPECT_EQ(read.inSound + read.outSound, u"ab") << c.what;
        EXPECT_FALSE(read.muted) << c.what;
    }
}

TEST(SoundSettingsFormat, OptionalLinesOnlyWhenNotTheDefaults) {
    struct Case {
        const char* what;
        int minutes;
        bool wait;
        std::string tail; // after the three lines
    };
    // The fifth line can only be found by counting, so turning the wait off forces the fourth line
    // out even when the pace is the default: 5 and false give "5\r\n0\r\n". A chosen pace with
    // waiting on needs just the fourth line.
    const Case cases[] = {
        {"5 and waiting: the three lines alone", 5, true, ""},
        {"a chosen pace", 1, true, "1\r\n"},
        {"the largest pace", 120, true, "120\r\n"},
        {"5 without waiting: five lines", 5, false, "5\r\n0\r\n"},
        {"a pace without waiting", 42, false, "42\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        SoundSettings settings;
        settings.everyMinutes = c.minutes;
        settings.waitWhileFullScreen = c.wait;
        for (const auto encoding : {SettingsEncoding::CodePage, SettingsEncoding::Utf8WhenNeeded}) {
            const std::string bytes = formatSoundSettings(settings, encoding);
            EXPECT_EQ(bytes, "playin.wav\r\nplayoff.wav\r\n0\r\n" + c.tail) << c.what;
            // The way back must restore the defaults for the lines that were left out, or a saved
            // file would load as different settings.
            EXPECT_EQ(parseSoundSettings(bytes, encoding), settings) << c.what;
            // A reader that knows three lines finds them where they always were.
            const auto lines = readTextLines(bytes);
            // Fatal, because the next check indexes the third line and would run past the end of a
            // shorter list.
            ASSERT_GE(lines.size(), 3u) << c.what;
            EXPECT_EQ(lines[2], "0") << c.what;
        }
    }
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
        EXPECT_EQ(formatSoundSettings(c.settings, SettingsEncoding::CodePage), c.bytes) << c.what;
    // 12 bytes for "playin.wav" with its CR LF, 13 for "playoff.wav" and 3 for the flag.
    EXPECT_EQ(formatSoundSettings({}, SettingsEncoding::CodePage).size(), 28u);
}

TEST(SoundSettingsFormat, Utf8OnlyForNamesTheCodePageLacks) {
    struct Case {
        const char* what;
        SoundSettings settings;
        std::string bytes;
    };
    // The code page is kept as long as it can hold both names and its bytes can't be mistaken for
    // UTF-8. The Arabic name passes, since D5 E6 is not valid UTF-8 and the reader falls back to
    // the code page. C7 98 is valid UTF-8 for another letter, U+01D8, so that name has to go out
    // as UTF-8 or it would come back changed.
    const Case cases[] = {
        {"defaults stay byte for byte", {}, "playin.wav\r\nplayoff.wav\r\n0\r\n"},
        {"Arabic stays in the code page",
         {u"صوت.wav", u"b", true},
         "\xD5\xE6\xCA.wav\r\nb\r\n1\r\n"},
        {"a Polish home folder",
         {u"/home/łukasz/in.wav", u"b", false},
         "/home/\xC5\x82ukasz/in.wav\r\nb\r\n0\r\n"},
        {"one name outside: the whole file UTF-8",
         {u"صوت.wav", u"中.wav", false},
         "\xD8\xB5\xD9\x88\xD8\xAA.wav\r\n\xE4\xB8\xAD.wav\r\n0\r\n"},
        // In the code page these two letters are C7 98, which reads as UTF-8.
        {"code-page bytes that pass for UTF-8",
         {u"اک.wav", u"b", false},
         "\xD8\xA7\xDA\xA9.wav\r\nb\r\n0\r\n"},
        {"line breaks stay inside their line",
         {u"中\r\n", u"b", false},
         "\xE4\xB8\xAD??\r\nb\r\n0\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSoundSettings(c.settings, SettingsEncoding::Utf8WhenNeeded), c.bytes)
            << c.what;
}

namespace {

using elnuv::testing::bytesOf;
using elnuv::testing::entriesOf;
using elnuv::testing::writeBytes;

// A settings.dat in a folder of its own, removed afterwards.
class SoundSettingsFile : public ::testing::Test {
protected:
    // create_directory gives false for a folder that already exists, so a repeated random number
    // stops the test instead of letting it work in another run's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("elnuv-settings-" + std::to_string(std::random_device()()));
        ASSERT_TRUE(fs::create_directory(dir_)) << dir_;
        file_ = dir_ / "settings.dat";
    }
    // The iterator reports a folder before it goes into it, so the rights are given back in time
    // for the descent. Links are passed over because fs::permissions follows them and would change
    // their targets. Errors go into ec, as many tests leave no file or nothing to repair.
    void TearDown() override {
        std::error_code ec;
        // Folders a test made read-only, so that they can be emptied.
        for (auto it = fs::recursive_directory_iterator(dir_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // Deleting a file marked read-only can fail on Windows, so the write permission comes back
        // before the folder is removed.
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

TEST_F(SoundSettingsFile, NamesComeBackAsTyped) {
    struct Case {
        const char* what;
        SoundSettings settings;
    };
    // Each name is one that an encoding slip would change. U+1F514 takes two UTF-16 units, which
    // must end up as one UTF-8 character. The name that begins with U+FEFF looks like a byte-order
    // mark at the start of the file, and the reader must not strip it from the name.
    const Case cases[] = {
        {"Arabic", {u"أذان.wav", u"صوت الختام.wav", true}},
        {"a Polish home folder", {u"/home/łukasz/in.wav", u"/home/łukasz/out.wav", false}},
        {"Chinese beside Arabic", {u"/音乐/铃.wav", u"صوت.wav", true}},
        {"beyond the BMP", {u"\U0001F514.wav", u"", false}},
        {"code-page bytes that pass for UTF-8", {u"اک.wav", u"b", false}},
        {"a name beginning with U+FEFF", {u"\uFEFFx.wav", u"b", false}},
    };
    // The first write creates the file, so that every write in the loop replaces an existing one.
    ASSERT_EQ(writeSoundSettings(file_, {}), WriteResult::Written);
    for (const auto& c : cases) {
        ASSERT_EQ(writeSoundSettings(file_, c.settings), WriteResult::Written)
            << c.what; // replacing the last
        EXPECT_EQ(readSoundSettings(file_), c.settings) << c.what;
    }
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"}) << "no temporary file left";
}

TEST_F(SoundSettingsFile, CodePageFileReadsAndSavesUnchanged) {
    // As every earlier version wrote it.
    const std::string old = "\xD5\xE6\xCA.wav\r\nplayoff.wav\r\n1\r\n";
    writeBytes(file_, old);
    const auto settings = readSoundSettings(file_);
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, (SoundSettings{u"صوت.wav", u"playoff.wav", true}));
    EXPECT_EQ(settings->everyMinutes, 5);
    EXPECT_TRUE(settings->waitWhileFullScreen);
    // Loading and saving without a change must give back the same bytes: no switch to UTF-8 and no
    // optional lines, as the pace and the wait are at their defaults.
    ASSERT_EQ(writeSoundSettings(file_, *settings), WriteResult::Written);
    EXPECT_EQ(bytesOf(file_), old);

    ASSERT_EQ(writeSoundSettings(file_, {}), WriteResult::Written);
    EXPECT_EQ(bytesOf(file_), "playin.wav\r\nplayoff.wav\r\n0\r\n");
}

TEST_F(SoundSettingsFile, LargeFileIsReadOnlyAsFarAsTheLimit) {
    const std::string lines = "\xC5\x82.wav\nb.wav\n1\n"; // UTF-8
    struct Case {
        const char* what;
        std::string bytes;
        SoundSettings expected;
    };
    // A line cut by the limit in the middle of a character would, if kept,
    // make the whole file read as the code page; and so would an invalid
    // byte past the limit, if it were read.
    std::string cut = lines + std::string(kSettingsReadLimit - 1 - lines.size(), 'x') +
                      "\xC5\x82\n" + std::string(1 << 20, '\xFF');
    // The unfinished line at the limit is dropped, which is why a file of nothing but x's gives
    // two empty names. A line ended by Ctrl-Z counts as finished: the 1 before it still mutes
    // although the file goes on past the limit.
    const Case cases[] = {
        {"a line cut by the limit", cut, {u"ł.wav", u"b.wav", true}},
        {"Ctrl-Z before the limit",
         "a\nb\n1\x1A" + std::string(kSettingsReadLimit + 10, 'x'),
         {u"a", u"b", true}},
        {"no line break at all", std::string(kSettingsReadLimit * 3, 'x'), {u"", u"", false}},
    };
    for (const auto& c : cases) {
        writeBytes(file_, c.bytes);
        // The optional is compared with a plain value, so a file that could not be read at all
        // fails here too.
        EXPECT_EQ(readSoundSettings(file_, SettingsEncoding::Utf8WhenNeeded), c.expected) << c.what;
    }

    // The size that was read whole before: 100 MiB, most of it a hole.
    writeBytes(file_, cut);
    fs::resize_file(file_, 100 << 20);
    EXPECT_EQ(readSoundSettings(file_, SettingsEncoding::Utf8WhenNeeded),
              (SoundSettings{u"ł.wav", u"b.wav", true}));
}

TEST_F(SoundSettingsFile, MissingFolderWritesNothing) {
    // The writer reports the failure and does not create the parent folder itself.
    EXPECT_EQ(writeSoundSettings(dir_ / "gone" / "settings.dat", {}), WriteResult::Failed);
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

// A folder named settings.dat gives no settings, and a save must neither replace it nor put
// anything in it. An empty folder would be the easiest to remove by mistake, hence the check that
// it is still there and empty.
TEST_F(SoundSettingsFile, FolderInItsPlaceIsNoFile) {
    fs::create_directory(file_);
    EXPECT_FALSE(readSoundSettings(file_));
    EXPECT_EQ(writeSoundSettings(file_, {}), WriteResult::Failed);
    EXPECT_TRUE(fs::is_empty(file_));
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

#ifdef _WIN32

TEST_F(SoundSettingsFile, ReadOnlyFileIsLeftUntouched) {
    writeBytes(file_, oldBytes_);
    // On Windows, taking away the write permission sets the read-only attribute, which the save
    // has to respect.
    fs::permissions(file_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(writeSoundSettings(file_, {}), WriteResult::Failed);
    EXPECT_EQ(bytesOf(file_), oldBytes_);
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

#else

TEST_F(SoundSettingsFile, AnythingButARegularFileIsNoFileAndLeftAlone) {
    struct Case {
        const char* what;
        // These return void because the ASSERT macros need that. A failed ASSERT leaves only the
        // lambda, and the checks after the call still run.
        void (*make)(const fs::path& file);
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end,
    // so the file's kind has to be found out without a blocking open or an endless read. The
    // broken link would let a careless writer create its target.
    const Case cases[] = {
        {"FIFO nobody writes to", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
        {"link to a device without end",
         [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"link to a FIFO",
         [](const fs::path& f) {
             ASSERT_EQ(mkfifo((f.string() + ".fifo").c_str(), 0644), 0);
             fs::create_symlink(f.filename().string() + ".fifo", f);
         }},
        {"broken link", [](const fs::path& f) { fs::create_symlink("nowhere/settings.dat", f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.make(file_);
        const auto before = entriesOf(dir_);
        // symlink_status looks at the link itself, so a link replaced by a plain file shows up as
        // a changed type.
        const auto kind = fs::symlink_status(file_).type();

        // SIGALRM ends the process by default, and alarm(0) below cancels it before the remaining
        // checks.
        alarm(20); // a read that waits for ever ends the tests, not just this one
        EXPECT_FALSE(readSoundSettings(file_));
        EXPECT_EQ(writeSoundSettings(file_, {}), WriteResult::Failed);
        alarm(0);
        EXPECT_EQ(fs::symlink_status(file_).type(), kind);
        EXPECT_EQ(entriesOf(dir_), before) << "nothing made beside it, nor through a broken link";
        EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    }
}

TEST_F(SoundSettingsFile, LinkIsKeptAndTheFileItPointsToReplaced) {
    // Dotfiles kept in a repository, linked into place; one link may lead to another.
    const fs::path repo = dir_ / "dotfiles";
    const fs::path home = dir_ / "home";
    fs::create_directories(repo);
    fs::create_directories(home);
    const fs::path real = repo / "settings.dat";
    writeBytes(real, "linked.wav\nb.wav\n0\n");
    fs::permissions(real, fs::perms(0640));
    // A relative target is resolved from the link's own folder, here home. The second link is
    // absolute and leads to the first, so the loop covers one step and then a chain of two.
    fs::create_symlink("../dotfiles/settings.dat", home / "settings.dat");
    fs::create_symlink(home / "settings.dat", dir_ / "settings.dat");

    for (const fs::path& link : {home / "settings.dat", dir_ / "settings.dat"}) {
        SCOPED_TRACE(link.string());
        const auto target = fs::read_symlink(link);
        EXPECT_EQ(readSoundSettings(link), (SoundSettings{u"linked.wav", u"b.wav", false}));
        const SoundSettings mine{u"mine.wav", u"out.wav", true};
        ASSERT_EQ(writeSoundSettings(link, mine), WriteResult::Written);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), target);
        EXPECT_EQ(bytesOf(real), formatSoundSettings(mine));
        EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
        // Puts the first contents back, since the next link is expected to read "linked.wav" from
        // the same file.
        writeSoundSettings(real, {u"linked.wav", u"b.wav", false});
    }
    EXPECT_EQ(entriesOf(repo), std::set<std::string>{"settings.dat"});
    EXPECT_EQ(entriesOf(home), std::set<std::string>{"settings.dat"});
    EXPECT_EQ(entriesOf(dir_), (std::set<std::string>{"dotfiles", "home", "settings.dat"}));
}

TEST_F(SoundSettingsFile, RewriteKeepsPermissionsButOthersWrite) {
    // (old mode, new mode): what others could write they may no longer.
    const std::pair<fs::perms, fs::perms> cases[] = {
        {fs::perms(0600), fs::perms(0600)},
        {fs::perms(0640), fs::perms(0640)},
        {fs::perms(0666), fs::perms(0644)},
        {fs::perms(0620), fs::perms(0600)},
    };
    for (const auto& [mode, kept] : cases) {
        // The trace shows the mode in decimal: 0640 appears as 416.
        SCOPED_TRACE(std::to_string(static_cast<int>(mode)));
        writeBytes(file_, oldBytes_);
        fs::permissions(file_, mode);
        ASSERT_EQ(writeSoundSettings(file_, {}), WriteResult::Written);
        EXPECT_EQ(fs::status(file_).permissions(), kept);
        EXPECT_EQ(bytesOf(file_), formatSoundSettings({}));
    }
}

// Whether a save may replace the file is this user's right to write it, not
// its owner's write bit. Run without root's rights: root may write anything.
TEST_F(SoundSettingsFile, WrittenOnlyWhereThisUserMayWrite) {
    const bool root = geteuid() == 0;
    fs::permissions(dir_, fs::perms(0755)); // the child must reach what is inside
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t folderMode;
        bool rootOnly; // needs a file owned by someone else
        gid_t group;   // the file's group when root sets it up
        bool written;
    };
    // Replacing the file takes the right to write both the file and its folder: 0666 in a 0555
    // folder fails, and so does 0644 of another user in a folder open to all. With 0464 owned by
    // root, the child may write through the group alone, and the new file ends as 0444, without
    // the group's write bit.
    const Case cases[] = {
        {"another user's 0644 in a folder anyone may write", 0644, 0777, true, 0, false},
        {"0444: nobody's to write", 0444, 0777, false, 0, false},
        {"another user's, writable by our group only", 0464, 0777, true, test::kNobody, true},
        {"writable file in a folder we may not write", 0666, 0555, false, 0, false},
        {"our own 0644", 0644, 0755, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && !root)
            continue;
        // The case's index in the table, so no case meets the rights left by another.
        const fs::path folder = dir_ / std::to_string(&c - cases);
        const fs::path file = folder / "settings.dat";
        fs::create_directory(folder);
        writeBytes(file, oldBytes_);
        if (root && c.group != 0) {
            ASSERT_EQ(chown(file.c_str(), 0, c.group), 0);
        }
        if (root && !c.rootOnly) { // our own: the child's
            ASSERT_EQ(chown(file.c_str(), test::kNobody, test::kNobody), 0);
        }
        // A 0755 folder lets only its owner add or replace names, so the child has to own it for
        // the save to succeed.
        if (root && c.written && !c.rootOnly) {
            ASSERT_EQ(chown(folder.c_str(), test::kNobody, test::kNobody), 0);
        }
        // The modes come last: without root, a file could not be created in a 0555 folder nor
        // filled once it is 0444.
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        EXPECT_EQ(test::inChildWithoutRoot(
                      [&] { return writeSoundSettings(file, {}) == WriteResult::Written; }),
                  c.written);
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(bytesOf(file), c.written ? formatSoundSettings({}) : oldBytes_);
        // Written: without the group's write, which only others had.
        EXPECT_EQ(fs::status(file).permissions(),
                  fs::perms(c.written ? c.fileMode & ~S_IWGRP : c.fileMode));
        EXPECT_EQ(entriesOf(folder), std::set<std::string>{"settings.dat"});
    }
}

TEST_F(SoundSettingsFile, WriteFailingOnFileSizeLimitLeavesOldFile) {
    writeBytes(file_, oldBytes_);
    // The limit and the ignored signal belong to the child process and end with it. Without
    // SIG_IGN, SIGXFSZ would kill the child; ignored, it lets the write return an error, which is
    // the path under test. The default settings need 28 bytes, so 8 are never enough.
    const bool written = test::inChild([&] {
        // Any write past 8 bytes now fails, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
        return writeSoundSettings(file_, {}) == WriteResult::Written;
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(bytesOf(file_), oldBytes_);
    EXPECT_EQ(entriesOf(dir_), std::set<std::string>{"settings.dat"});
}

TEST_F(SoundSettingsFile, WriteOnFullDiskLeavesOldFile) {
    // One page of room: the old file fills it.
    const fs::path disk = dir_ / "disk";
    fs::create_directory(disk);
    // Mounting usually needs root, so a refusal for lack of rights skips the test, while any other
    // error is a failure.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4k") != 0) {
        if (errno == EPERM || errno == EACCES)
            GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        FAIL() << "mount: " << std::strerror(errno);
    }
    // Unmounts on every way out of the test body, failed assertions included, and so before
    // TearDown deletes the folder. MNT_DETACH works even while something in the mount is still
    // open. The reference is good because disk is declared earlier and destroyed later.
    struct Unmount {
        const fs::path& at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};

    const fs::path file = disk / "settings.dat";
    writeBytes(file, oldBytes_);
    // Makes sure the old file itself fitted, or the comparison after the failed save would prove
    // nothing.
    ASSERT_EQ(bytesOf(file), oldBytes_);

    EXPECT_EQ(writeSoundSettings(file, {}), WriteResult::Failed);
    EXPECT_EQ(bytesOf(file), oldBytes_);
    EXPECT_EQ(entriesOf(disk), std::set<std::string>{"settings.dat"});
}

#endif
