#include "text_mode.h"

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

std::vector<std::string> chunkedReading(const std::string& raw, std::mt19937& random) {
    TextModeLines text;
    std::string_view rest = raw;
    while (!rest.empty()) {
        const size_t take = std::uniform_int_distribution<size_t>(0, 40)(random);
        text.append(rest.substr(0, take));
        rest.remove_prefix(std::min(take, rest.size()));
    }
    text.finish();
    std::vector<std::string> lines;
    for (size_t i = 0; i < text.lineCount(); ++i)
        lines.emplace_back(text.line(i));
    return lines;
}

} // namespace

// Long random texts, fed in random pieces, exercise the block-wise copying with
// CRs and LFs at every position within a block and across pieces.
TEST(TextModeLines, MatchesAPlainReadingOfRandomText) {
    std::mt19937 random(1256);
    const std::string alphabet = "ab \xC7\xE1\r\r\n\n";
    for (int round = 0; round < 2000; ++round) {
        std::string raw(std::uniform_int_distribution<size_t>(0, 300)(random), 'x');
        for (char& c : raw)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        if (round % 10 == 0 && !raw.empty())
            raw[std::uniform_int_distribution<size_t>(0, raw.size() - 1)(random)] = '\x1A';
        ASSERT_EQ(chunkedReading(raw, random), plainReading(raw)) << "round " << round;
    }
}

TEST(TextModeLines, NothingIsReadAfterCtrlZ) {
    TextModeLines text;
    EXPECT_FALSE(text.append("one\ntw\x1Ao"));
    EXPECT_FALSE(text.append("more\n"));
    text.finish();
    ASSERT_EQ(text.lineCount(), 2u);
    EXPECT_EQ(text.line(1), "tw");
}
