/*
 * Checks isValidUtf8 and hasHighBytes with the telling bytes at many offsets in a long text, so
 * that code working in blocks meets them inside a block, across an edge and in the remainder. Each
 * piece is tried first between runs of filler, then as the last bytes of the text.
 */
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace elnuv;

namespace {

// `count` characters of `filler`, then `piece`, then filler again: a piece
// at every distance from the start and from the end of the blocks that the
// check goes through.
std::string around(const std::string& piece, const std::string& filler, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += filler;
    text += piece;
    // This long tail keeps the piece away from the end of the text, which the test covers
    // separately.
    for (size_t i = 0; i < 300; ++i)
        text += filler;
    return text;
}

} // namespace

TEST(Utf8, ValidityDoesNotDependOnWhereASequenceStands) {
    struct Case {
        const char* what;
        std::string piece;
        bool valid;
    };
    const Case cases[] = {
        {"Arabic letter", "\xD8\xA8", true},
        {"smallest two-byte", "\xC2\x80", true},
        {"largest two-byte", "\xDF\xBF", true},
        {"three bytes", "\xE2\x80\xA6", true},
        {"byte-order mark", "\xEF\xBB\xBF", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"lead without its continuation", "\xD8", false},
        {"one continuation too many", "\xD8\xA8\xA8", false},
        {"two-byte lead before a lead", "\xD8\xD8\xA8", false},
        {"overlong C0", "\xC0\xAF", false},
        {"overlong C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"three-byte lead cut short", "\xE2\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5", "\xF5\x80\x80\x80", false},
        {"FF", "\xFF", false},
    };
    // The fillers are whole valid characters of one, two and three bytes, so the piece alone
    // decides the result. None starts with a continuation byte, so filler cannot complete a
    // sequence that was cut short. With 299 three-byte fillers the piece starts at byte 897.
    for (const auto& c : cases)
        for (const std::string filler : {"a", "\xD8\xA7", "\xE2\x80\x94"})
            for (size_t count = 0; count < 300; ++count)
                ASSERT_EQ(isValidUtf8(around(c.piece, filler, count)), c.valid)
                    << c.what << " after " << count << " of " << filler.size() << "-byte filler";
    // At the very end, where no block is whole.
    for (const auto& c : cases)
        for (size_t count = 0; count < 300; ++count)
            ASSERT_EQ(isValidUtf8(std::string(count, 'a') + c.piece), c.valid)
                << c.what << " at the end after " << count;
}

TEST(Utf8, HighBytesAreFoundAnywhere) {
    EXPECT_FALSE(hasHighBytes(std::string(1000, 'a')));
    for (size_t at = 0; at < 400; ++at) {
        std::string text(400, 'a');
        // 0x80 is the lowest byte with the top bit set. Alone it is not valid UTF-8, but here only
        // its presence counts.
        text[at] = '\x80';
        ASSERT_TRUE(hasHighBytes(text)) << at;
    }
}
