#include "reminder_list.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace elnuv;

namespace {

std::vector<std::string> entries(const ReminderList& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.lineCount(); ++i)
        out.emplace_back(list.line(i));
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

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
    auto list = ReminderList::fromBytes("one\ntwo\n");
    Lines shown;
    for (int i = 0; i < 7; ++i)
        shown.emplace_back(list.nextLine());
    EXPECT_EQ(shown, (Lines{"one", "two", "", "one", "two", "", "one"}));
}

TEST(ReminderList, SingleEntryComesBackEveryTime) {
    auto list = ReminderList::fromBytes("only");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.nextLine(), "only");
        EXPECT_EQ(list.cursor(), 0u);
    }
}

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
    };
    for (const auto& c : cases) {
        const auto list = ReminderList::fromBytes(c.bytes);
        EXPECT_EQ(list.encoding(), c.encoding) << c.what;
        EXPECT_EQ(list.toText(list.line(0)), c.firstLine) << c.what;
    }
}

TEST(ReminderList, UnreadableFileGivesNothing) {
    EXPECT_FALSE(ReminderList::load("/nonexistent/thekr.txt"));
    EXPECT_FALSE(ReminderList::load(std::filesystem::temp_directory_path())); // a folder
}

TEST(ReminderList, LoadsAFile) {
    const auto path = std::filesystem::temp_directory_path() / "el-nuvareth-list-test.txt";
    std::ofstream(path, std::ios::binary) << "one\r\ntwo\r\n";
    const auto list = ReminderList::load(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(list);
    EXPECT_EQ(entries(*list), (Lines{"one", "two", ""}));
}
