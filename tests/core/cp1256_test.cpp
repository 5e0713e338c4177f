#include "cp1256.h"

#include <gtest/gtest.h>

using namespace elnuv;

TEST(Cp1256, EveryByteSurvivesARoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf16ToCp1256(cp1256ToUtf16(byte)), byte) << "byte " << b;
    }
}

TEST(Cp1256, CharactersTheCodePageLacks) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"Ã", "A"},                      // best fit: the bare letter
        {u"ñandú", "nandu"},              // best fit inside a word
        {u"é", "\xE9"},                   // present in the code page: kept
        {u"中", "?"},                     // no fit: the default character
        {u"a\U0001F600b", "a?b"},         // a surrogate pair is one character
        {std::u16string(1, 0xD800), "?"}, // a lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16ToCp1256(c.text), c.bytes);
}
