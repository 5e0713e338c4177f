/*
 * Holds the cp1256 conversions to the C library's iconv in both directions, one character at a
 * time. Where iconv refuses a character, nothing is compared.
 */
#include "cp1256.h"

#include <gtest/gtest.h>
#include <iconv.h>

using namespace elnuv;

namespace {

// Converts with the C library; empty when it refuses the input.
std::string convert(const char* to, const char* from, std::string in) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(16, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return {};
    // iconv counts outLeft down as it writes: 14 left of 16 means 2 bytes came out.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

TEST(Cp1256Iconv, AllByteValuesMatchTheCLibrary) {
    for (int b = 0; b < 256; ++b) {
        // Naming the byte order keeps iconv from putting a byte order mark first, which would make
        // 4 bytes.
        const std::string le = convert("UTF-16LE", "CP1256", std::string(1, static_cast<char>(b)));
        ASSERT_EQ(le.size(), 2u) << "byte " << b;
        // Low byte first: 0x28, 0x06 gives 0x0628. Without the unsigned casts a byte from 0x80 up
        // could sign-extend over the other half.
        const char16_t expected = static_cast<char16_t>(static_cast<unsigned char>(le[0]) |
                                                        static_cast<unsigned char>(le[1]) << 8);
        EXPECT_EQ(cp1256ToUnicode(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

TEST(Cp1256Iconv, EncodingMatchesTheCLibraryOverTheBmp) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates are halves of a pair, no characters by themselves.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string le(2, '\0');
        le[0] = static_cast<char>(c & 0xFF);
        le[1] = static_cast<char>(c >> 8);
        const std::string theirs = convert("CP1256", "UTF-16LE", le);
        if (theirs.empty())
            continue; // not in the code page: ours falls back, theirs refuses
        EXPECT_EQ(utf16ToCp1256(std::u16string(1, static_cast<char16_t>(c))), theirs)
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}
