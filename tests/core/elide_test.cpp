#include "elide.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace elnuv;

namespace {

// Every unit 10 pixels wide, the ellipsis too.
int tenEach(std::u16string_view text) {
    return static_cast<int>(text.size()) * 10;
}

// ASCII as it is, anything else as its code in hex.
std::string readable(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "<%04X>", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

} // namespace

TEST(ElideMiddle, KeepsStartAndEndAroundTheEllipsis) {
    struct Case {
        const char* what;
        std::u16string text;
        int width;
        std::u16string shown;
    };
    const Case cases[] = {
        {"fits exactly", u"https://a.example/", 180, u"https://a.example/"},
        {"one too many", u"https://a.example/", 170, u"https://\u2026example/"},
        {"the start keeps the odd unit", u"abcdefgh", 60, u"abc\u2026gh"},
        {"room for the ellipsis alone", u"abcdefgh", 10, u"\u2026"},
        {"not even that", u"abcdefgh", 5, u"\u2026"},
        {"empty text", u"", 0, u""},
        // A character outside the BMP at the cut goes whole or not at all.
        {"surrogate pair at the front cut", u"a\U0001F600bcdef", 50, u"a\u2026ef"},
        {"surrogate pair at the back cut", u"abcde\U0001F600f", 50, u"abc\u2026f"},
    };
    for (const Case& c : cases) {
        const std::u16string shown = elideMiddle(c.text, c.width, tenEach);
        EXPECT_EQ(readable(shown), readable(c.shown)) << c.what;
    }
}
