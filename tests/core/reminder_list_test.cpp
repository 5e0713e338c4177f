/*
 * Exercises ReminderList from raw bytes to the lines shown: splitting into entries, choosing one
 * encoding for the file, handing lines out in a cycle and following the file as it changes. Lists
 * come from fromBytes or from load, the latter with real files or an in-memory fake that counts
 * looks and reads. Taking a line moves the cursor, and that cursor survives a reload, so the
 * expected lines depend on how many were taken before. Where a list follows its file, followFile
 * has to run before the line it is to affect.
 */
#include "reminder_list.h"

#include "deadline.h"
#include "fake_phrases_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace elnuv;
using elnuv::testing::FakePhrasesFile;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Takes the list by value, so walking a full round moves the copy's cursor and leaves the caller's
// alone. The result is in file order for a list that has not handed out a line yet.
Lines entries(ReminderList list) {
    Lines out;
    for (size_t i = 0; i < list.lineCount(); ++i)
        out.push_back(list.nextLineBytes());
    return out;
}

// A folder of its own for each test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("el-nuvareth-list-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// test loads it.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Line feeds separate entries rather than end them: n of them give n + 1 entries, and an empty
// file still has one. CRs are dropped wherever they stand, and 0x1A ends the data, keeping what
// its line held so far.
TEST(ReminderList, EntriesFollowTheTextModeRules) {
    struct Case {
        const char* what;
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"final LF gives one more, empty entry", "one\ntwo\n", {"one", "two", ""}},
        {"no final LF", "one\ntwo", {"one", "two"}},
        {"empty file", "", {""}},
        {"a lone LF", "\n", {"", ""}},
        {"CR LF reads as LF", "one\r\ntwo\r\n", {"one", "two", ""}},
        {"a lone CR inside a line disappears", "o\rne\ntwo", {"one", "two"}},
        {"Ctrl-Z mid-line ends the data", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
        {"Ctrl-Z at the start",
         "\x1A"
         "one\n",
         {""}},
        {"blanks are kept", "  a \n\n b", {"  a ", "", " b"}},
        {"empty lines keep their place", "a\n\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries(ReminderList::fromBytes(c.bytes)), c.expected) << c.what;
}

TEST(ReminderList, NextLineCyclesInFileOrder) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::u16string> shown;
    };
    const Case cases[] = {
        {"the final empty entry has its turn",
         "one\ntwo\n",
         {u"one", u"two", u"", u"one", u"two", u"", u"one"}},
        {"the byte-order mark stays out of the first line every round",
         "\xEF\xBB\xBFone\ntwo",
         {u"one", u"two", u"one"}},
        {"a single entry comes back every time", "only", {u"only", u"only", u"only"}},
    };
    for (const auto& c : cases) {
        auto list = ReminderList::fromBytes(c.bytes);
        std::vector<std::u16string> shown;
        for (size_t i = 0; i < c.shown.size(); ++i)
            shown.push_back(list.nextLine().text);
        EXPECT_EQ(shown, c.shown) << c.what;
        // The cursor is the index of the next entry and wraps round: seven lines taken from the
        // three entries of the first case leave it at 7 % 3 = 1.
        EXPECT_EQ(list.cursor(), c.shown.size() % list.lineCount()) << c.what;
    }
}

// Valid UTF-8 with a mark or some non-ASCII character gives Utf8; plain ASCII and anything invalid
// give Cp1256. The mark does not settle it: if invalid bytes follow, its own three bytes become
// text and are read as Windows-1256 too.
TEST(ReminderList, EncodingIsChosenOncePerFile) {
    struct Case {
        const char* what;
        std::string bytes;
        ReminderList::Encoding encoding;
        std::u16string firstLine;
    };
    const auto utf8 = ReminderList::Encoding::Utf8;
    const auto cp1256 = ReminderList::Encoding::Cp1256;
    const Case cases[] = {
        {"UTF-8 without a mark", "\xD8\xB3\xD8\xA8\xD8\xAD\xD8\xA7\xD9\x86\nx", utf8, u"سبحان"},
        {"UTF-8 with a mark, which is not text", "\xEF\xBB\xBFx\r\n", utf8, u"x"},
        {"the mark alone", "\xEF\xBB\xBF", utf8, u""},
        {"Windows-1256", "\xD3\xC8\xCD\xC7\xE4\n", cp1256, u"سبحان"},
        {"plain ASCII", "abc\n", cp1256, u"abc"},
        {"invalid UTF-8 after a mark is Windows-1256", "\xEF\xBB\xBF\xD3\n", cp1256,
         u"\u00EF\u00BB\u061F\u0633"},
        {"an overlong form is not UTF-8", "\xC0\xAF", cp1256, u"\u06C1\u00AF"},
        // CRs go before anything else is looked at.
        {"a CR inside a UTF-8 sequence", "\xD8\r\xA8\r\n", utf8, u"ب"},
        {"a CR inside the mark", "\r\xEF\xBB\r\xBFx", utf8, u"x"},
    };
    for (const auto& c : cases) {
        auto list = ReminderList::fromBytes(c.bytes);
        EXPECT_EQ(list.encoding(), c.encoding) << c.what;
        EXPECT_EQ(list.nextLine().text, c.firstLine) << c.what;
    }
}

// CRs inside UTF-8 sequences all through a file larger than the pieces it is
// checked in, so that sequences straddle every kind of boundary.
TEST(ReminderList, CrsInsideUtf8SequencesAcrossALargeFile) {
    // Sequences of two, three and four bytes, each split by a CR, then CR LF: 14 bytes in all.
    // Successive multiples of 65536 fall 2, 4, 6 and 8 bytes into the pattern, so large
    // power-of-two boundaries meet it at different places.
    const std::string pattern = "\xD8\r\xA8\xE2\x80\r\xA6\xF0\x9F\r\x98\x80\r\n";
    std::string bytes;
    while (bytes.size() < 300'000)
        bytes += pattern;
    EXPECT_EQ(ReminderList::fromBytes(bytes).encoding(), ReminderList::Encoding::Utf8);

    // 0xC3 opens a two-byte sequence. At size - 2 it stands just before the last CR LF; with the
    // CR dropped, the LF follows where a continuation byte is due. One such byte must turn the
    // whole file to Cp1256, however much valid text came before it.
    for (const size_t at : {size_t{65535}, size_t{65536}, size_t{131073}, bytes.size() - 2}) {
        std::string broken = bytes;
        broken.insert(at, 1, '\xC3'); // a sequence that never ends
        EXPECT_EQ(ReminderList::fromBytes(broken).encoding(), ReminderList::Encoding::Cp1256)
            << "at " << at;
    }
}

// A file is looked at a block at a time as it is read: whatever the blocks,
// the list is the one its bytes make in one piece.
TEST(ReminderList, ReadInBlocksAsInOnePiece) {
    std::string large;
    while (large.size() < 200'000)
        large += "\xD8\xA8\xE2\x80\xA6 \xF0\x9F\x98\x80\n";
    // These put block cuts inside the mark, inside sequences, between CR and LF and around 0x1A.
    // In "a\xD8\x1A\xA8" the data ends after a lone lead byte, so the byte behind 0x1A must not
    // complete it, even when it comes in a later block. The last text has its CR at index 65535,
    // the final byte of the first 65536-byte block.
    const std::string texts[] = {
        "\xEF\xBB\xBFone\r\ntwo\r\n",
        "\xD8\r\xA8\r\n\xE2\x80\r\xA6\n",
        "\xD8\xA8\xE2\x80\xA6\xF0\x9F\x98\x80",
        "\xD3\xC8\xCD\xC7\xE4\r\n\xC7\xE1\n",
        "one\ntwo\x1Athree\nfour",
        "a\xD8\x1A\xA8",
        large,
        large + "\x1A" + large,
        large + "\xC3",
        large.substr(0, 65535) + "\r" + large.substr(65535),
    };
    for (const std::string& text : texts) {
        const ReminderList whole = ReminderList::fromBytes(text);
        // Blocks of one byte split every sequence at each of its bytes. The large texts repeat 11
        // bytes, and 127 is 11 * 11 + 6, so those cuts move through the pattern.
        for (const size_t blockSize :
             {size_t{1}, size_t{2}, size_t{4}, size_t{127}, size_t{65536}}) {
            FakePhrasesFile file;
            file.write(text);
            file.blockSize = blockSize;
            const auto list = ReminderList::load("thekr.txt", file);
            ASSERT_TRUE(list);
            const std::string what =
                std::to_string(text.size()) + " bytes in blocks of " + std::to_string(blockSize);
            EXPECT_EQ(list->encoding(), whole.encoding()) << what;
            EXPECT_EQ(entries(*list), entries(whole)) << what;
        }
    }
}

// Only the start of a long line is handed out, in whole characters; the length
// is always the whole line's.
TEST(ReminderList, ALongLineIsShownInPartWithItsFullLength) {
    const std::string emoji = "\xF0\x9F\x98\x80"; // a surrogate pair in UTF-16
    // The single "a" puts each pair at an odd index, so a cut after an even number of units would
    // land inside one. The shown text then has to stop one unit earlier, which is the max - 1
    // below. The full length is still 1 + 600 * 2 = 1201 units.
    std::string emojis = "a";
    std::u16string emojiText = u"a";
    for (int i = 0; i < 600; ++i) {
        emojis += emoji;
        emojiText += u"\U0001F600";
    }
    std::string beh;
    for (int i = 0; i < 3000; ++i)
        beh += "\xD8\xA8";
    std::string crs;
    // 4500 bytes make 3000 units here. Decoding only as many bytes as units are wanted would come
    // out a third short.
    for (int i = 0; i < 1500; ++i)
        crs += "ab\r";

    struct Case {
        const char* what;
        std::string bytes;
        std::u16string whole;
        size_t shownUnits;
    };
    const size_t max = ReminderList::kShownUnits;
    const Case cases[] = {
        {"Windows-1256", std::string(5000, '\xC8'), std::u16string(5000, u'\u0628'), max},
        {"exactly the most that is shown", std::string(max, 'x'), std::u16string(max, u'x'), max},
        {"UTF-8, two bytes a character", beh, std::u16string(3000, u'ب'), max},
        {"never half a surrogate pair", emojis, emojiText, max - 1},
        {"CRs count for nothing", crs,
         [] {
             std::u16string t;
             for (int i = 0; i < 1500; ++i)
                 t += u"ab";
             return t;
         }(),
         max},
    };
    for (const auto& c : cases) {
        // The second entry shows that cutting the shown part does not leave the cursor inside the
        // long line.
        auto list = ReminderList::fromBytes(c.bytes + "\nnext");
        const DisplayLine line = list.nextLine();
        EXPECT_EQ(line.length, c.whole.size()) << c.what;
        EXPECT_EQ(line.text, c.whole.substr(0, c.shownUnits)) << c.what;
        EXPECT_EQ(list.nextLine().text, u"next") << c.what;
    }
}

#ifndef _WIN32
// Only a regular file is read; anything else is a missing file, and nothing
// may block or read without end on the way.
TEST(ReminderList, LoadReadsOnlyRegularFiles) {
    const TempDir dir;
    struct Case {
        const char* what;
        // Creates the entry in the given folder and returns the path to load; the "missing" case
        // creates nothing.
        std::function<fs::path(const fs::path&)> make;
        bool loads;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& d) { return d / "none.txt"; }, false},
        {"FIFO nobody writes to",
         [](const fs::path& d) {
             ::mkfifo((d / "fifo").c_str(), 0600);
             return d / "fifo";
         },
         false},
        {"link to a device without end",
         [](const fs::path& d) {
             fs::create_symlink("/dev/zero", d / "zero");
             return d / "zero";
         },
         false},
        {"folder",
         [](const fs::path& d) {
             fs::create_directory(d / "folder");
             return d / "folder";
         },
         false},
        {"broken link",
         [](const fs::path& d) {
             fs::create_symlink(d / "gone.txt", d / "broken");
             return d / "broken";
         },
         false},
        {"link to a regular file",
         [](const fs::path& d) {
             writeFile(d / "real.txt", "one\r\ntwo\r\n");
             fs::create_symlink(d / "real.txt", d / "link");
             return d / "link";
         },
         true},
    };
    for (const auto& c : cases) {
        const fs::path path = c.make(dir.path);
        // The outer optional is empty if load did not finish in time, the inner one if it finished
        // without a list. The lambda holds its own copy of the path.
        const auto loaded = finishesWithin<std::optional<ReminderList>>(
            std::chrono::seconds(5), [path] { return ReminderList::load(path); });
        ASSERT_TRUE(loaded) << c.what << ": still reading after 5 s";
        EXPECT_EQ(loaded->has_value(), c.loads) << c.what;
        if (*loaded && c.loads) {
            EXPECT_EQ(entries(**loaded), (Lines{"one", "two", ""})) << c.what;
        }
    }
}

#endif

TEST(ReminderList, LoadsLargeFilesOfOddShapes) {
    const TempDir dir;
    const size_t tenMiB = size_t{10} << 20;
    writeFile(dir.path / "one-line.txt", std::string(tenMiB, 'x'));
    auto oneLine = ReminderList::load(dir.path / "one-line.txt");
    ASSERT_TRUE(oneLine);
    EXPECT_EQ(oneLine->lineCount(), 1u);
    const DisplayLine line = oneLine->nextLine();
    // The length counts the whole line, 10 << 20 = 10,485,760 units, although the text stops at
    // kShownUnits.
    EXPECT_EQ(line.length, tenMiB);
    EXPECT_EQ(line.text, std::u16string(ReminderList::kShownUnits, u'x'));

    writeFile(dir.path / "line-feeds.txt", std::string(1'000'000, '\n'));
    auto feeds = ReminderList::load(dir.path / "line-feeds.txt");
    ASSERT_TRUE(feeds);
    EXPECT_EQ(feeds->lineCount(), 1'000'001u);
    // A million line feeds separate 1,000,001 empty entries, and one full round brings the cursor
    // back to 0. ASSERT stops at the first wrong line instead of reporting up to a million of
    // them.
    for (size_t i = 0; i < feeds->lineCount(); ++i)
        ASSERT_EQ(feeds->nextLine().length, 0u);
    EXPECT_EQ(feeds->cursor(), 0u) << "round again after the last";
}

namespace {

// A line as it falls due: the file looked at first.
std::u16string dueLine(ReminderList& list) {
    // Following comes first, so a change found now already applies to the line handed out here.
    list.followFile();
    return list.nextLine().text;
}

} // namespace

// A reload keeps the position and not the text. After two lines the cursor is 2, so
// "a\nb\nc\nd\ne" goes on with "c", while "x\ny" has no entry 2 and starts again from the first. A
// file that is gone, unreadable or empty leaves the old list in use; an empty one is thus treated
// differently here than in fromBytes, where it makes one empty entry.
TEST(ReminderList, FollowsItsFileWhenALineFallsDue) {
    struct Case {
        const char* what;
        std::function<void(FakePhrasesFile&)> change;
        std::vector<std::u16string> next; // after "one" and "two" were shown
    };
    const Case cases[] = {
        {"unchanged", [](FakePhrasesFile&) {}, {u"three", u"four", u"one"}},
        {"new size", [](FakePhrasesFile& f) { f.write("a\nb\nc\nd\ne"); }, {u"c", u"d", u"e"}},
        {"same size, written later",
         [](FakePhrasesFile& f) { f.write("one\ntwo\nTHREE\nfour"); },
         {u"THREE", u"four", u"one"}},
        {"shorter: from the first line",
         [](FakePhrasesFile& f) { f.write("x\ny"); },
         {u"x", u"y", u"x"}},
        {"longer", [](FakePhrasesFile& f) { f.write("1\n2\n3\n4\n5\n6"); }, {u"3", u"4", u"5"}},
        {"now UTF-8",
         [](FakePhrasesFile& f) { f.write("\xEF\xBB\xBFx\ny\nz\xD8\xA8\r\n"); },
         {u"zب", u"", u"x"}},
        {"gone", [](FakePhrasesFile& f) { f.bytes.reset(); }, {u"three", u"four", u"one"}},
        {"emptied by a save half done",
         [](FakePhrasesFile& f) { f.write(""); },
         {u"three", u"four", u"one"}},
        {"unreadable",
         [](FakePhrasesFile& f) {
             // The write gives the file a new stamp, so a read is attempted and fails. Without it
             // the file would count as unchanged and the failure would go untested.
             f.write("a\nb\nc");
             f.readable = false;
         },
         {u"three", u"four", u"one"}},
    };
    for (const auto& c : cases) {
        // The list goes on using this object after load, which is how later changes reach it and
        // how its looks are counted, so it is declared before the list and outlives it.
        FakePhrasesFile file;
        file.write("one\ntwo\nthree\nfour");
        auto list = ReminderList::load("thekr.txt", file);
        ASSERT_TRUE(list) << c.what;
        EXPECT_EQ(dueLine(*list), u"one");
        EXPECT_EQ(dueLine(*list), u"two");
        // Each write moves the fake's clock on, so "THREE" for "three" gets a new stamp at an
        // equal size. Resetting bytes leaves no stamp at all.
        c.change(file);
        std::vector<std::u16string> shown;
        for (size_t i = 0; i < c.next.size(); ++i)
            shown.push_back(dueLine(*list));
        EXPECT_EQ(shown, c.next) << c.what;
        // One look before the first read and one for each line, nothing else.
        EXPECT_EQ(file.looks, 1 + 2 + static_cast<int>(c.next.size())) << c.what;
    }
}

// A failed or empty read must not count as having taken the file: the old lines go on, the cursor
// still moves, and the next look tries again.
TEST(ReminderList, AFileThatCouldNotBeTakenIsTakenOnceItCan) {
    FakePhrasesFile file;
    file.write("one\ntwo\nthree");
    auto list = ReminderList::load("thekr.txt", file);
    ASSERT_TRUE(list);
    EXPECT_EQ(dueLine(*list), u"one");

    file.write(""); // the editor truncated it, and writes next
    EXPECT_EQ(dueLine(*list), u"two");
    file.write("new one\nnew two\nnew three");
    // Two lines were shown, one of them while the file was empty, so the cursor is 2 and the third
    // new entry is due.
    EXPECT_EQ(dueLine(*list), u"new three");

    file.readable = false;
    file.write("later\nstill later");
    EXPECT_EQ(dueLine(*list), u"new one");
    file.readable = true; // same size and write time, but never read
    // Only readable has changed since the last look. Had the list noted the stamp at the failed
    // read, it would see nothing new and show "new two" instead.
    EXPECT_EQ(dueLine(*list), u"still later");

    const int reads = file.reads;
    // Each round still looks at the stamp, but an equal stamp must not lead to a read.
    for (int i = 0; i < 5; ++i)
        dueLine(*list);
    EXPECT_EQ(file.reads, reads) << "an unchanged file is not read again";
}

// The system's own look at a file: editors that save through a new file and
// rename it over the old one, and tools that write in place.
TEST(ReminderList, FollowsARealFileSavedEitherWay) {
    const TempDir dir;
    const fs::path path = dir.path / "thekr.txt";
    // The three texts written to this path have 14, 20 and 33 bytes, so each change shows in the
    // size even if the file times come out equal.
    writeFile(path, "one\ntwo\nthree\n");
    auto list = ReminderList::load(path);
    ASSERT_TRUE(list);
    EXPECT_EQ(dueLine(*list), u"one");

    writeFile(dir.path / "thekr.txt.new", "renamed 1\nrenamed 2\n");
    // The path now names another file, so the look has to go by path. One line was shown before,
    // so entry 1, "renamed 2", is next.
    fs::rename(dir.path / "thekr.txt.new", path);
    EXPECT_EQ(dueLine(*list), u"renamed 2");

    // This truncates and rewrites the same file. The cursor is 2 by now, which picks the third
    // line.
    writeFile(path, "in place 1\nin place 2\nin place 3\n");
    EXPECT_EQ(dueLine(*list), u"in place 3");
}
