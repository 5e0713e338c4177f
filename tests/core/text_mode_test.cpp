#include "text_mode.h"

#include "reminder_list.h"

#include <gtest/gtest.h>

#include <random>

using namespace elnuv;

namespace {

// The rules read plainly: drop CRs, stop at Ctrl-Z, split at LF.
std::vector<std::string> plainReading(const std::string& raw) {
    std::vector<std::string> lines(1);
    for (char c : raw) {
        if (c == '\x1A')
            break;
        if (c == '\r')
            continue;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

std::vector<std::string> listedLines(const std::string& raw) {
    auto list = ReminderList::fromBytes(raw);
    std::vector<std::string> lines;
    for (size_t i = 0; i < list.lineCount(); ++i)
        lines.push_back(list.nextLineBytes());
    return lines;
}

} // namespace

// Random texts dense in CRs, LFs and Ctrl-Zs: both readers of whole text must
// agree with the plain reading, whatever stands next to what.
TEST(TextMode, ReadersMatchAPlainReadingOfRandomText) {
    std::mt19937 random(1256);
    const std::string alphabet = "ab \xC7\xE1\r\r\n\n";
    for (int round = 0; round < 2000; ++round) {
        std::string raw(std::uniform_int_distribution<size_t>(0, 300)(random), 'x');
        for (char& c : raw)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        if (round % 10 == 0 && !raw.empty())
            raw[std::uniform_int_distribution<size_t>(0, raw.size() - 1)(random)] = '\x1A';
        const auto expected = plainReading(raw);
        ASSERT_EQ(readTextLines(raw), expected) << "round " << round;
        ASSERT_EQ(listedLines(raw), expected) << "round " << round;
    }
}

TEST(TextMode, NothingIsReadAfterCtrlZ) {
    EXPECT_EQ(readTextLines("one\ntw\x1Ao\nmore\n"), (std::vector<std::string>{"one", "tw"}));
    EXPECT_EQ(beforeCtrlZ("ab\x1A\x1A\n"), "ab");
}
