/*
 * Converts text between Windows-1256 bytes and UTF-16 through one 128-entry table for the upper
 * half, with ASCII passed through unchanged. Decoding indexes that table directly; encoding looks
 * characters up in a map derived from it, then tries a bare-letter substitute, and finally writes
 * '?'. Decoding keeps the length, while encoding can shorten the text, since a surrogate pair
 * yields a single byte.
 */
#include "cp1256.h"

#include <array>
#include <unordered_map>

namespace elnuv {
namespace {

// Bytes 0x80..0xFF; 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039,
    0x0152, 0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633,
    0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Built from kHighHalf on the first call and kept for later ones, so both directions follow the
// same table. Index 1 holds U+067E, for example, which maps back to byte 0x81.
const std::unordered_map<char16_t, unsigned char>& reverseTable() {
    static const auto table = [] {
        std::unordered_map<char16_t, unsigned char> map;
        for (int i = 0; i < 128; ++i)
            map.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return table;
}

// Best fit for common characters the code page lacks: Latin letters with
// accents it does not carry fall back to the bare letter.
char16_t bestFit(char16_t c) {
    if (c >= 0x00C0 && c <= 0x00C5)
        return u'A';
    if (c == 0x00C7)
        return u'C';
    if (c >= 0x00C8 && c <= 0x00CB)
        return u'E';
    if (c >= 0x00CC && c <= 0x00CF)
        return u'I';
    if (c == 0x00D1)
        return u'N';
    if (c >= 0x00D2 && c <= 0x00D6)
        return u'O';
    if (c >= 0x00D9 && c <= 0x00DC)
        return u'U';
    if (c == 0x00DD)
        return u'Y';
    // U+00E0 and U+00E2 are left out because the code page has them; utf16ToCp1256 finds them in
    // the table before it gets here.
    if (c == 0x00E1 || c == 0x00E3 || c == 0x00E4 || c == 0x00E5)
        return u'a';
    if (c == 0x00EC || c == 0x00ED)
        return u'i';
    if (c == 0x00F1)
        return u'n';
    if (c >= 0x00F2 && c <= 0x00F6 && c != 0x00F4)
        return u'o';
    if (c == 0x00FA)
        return u'u';
    if (c == 0x00FD || c == 0x00FF)
        return u'y';
    if (c == 0x2032)
        return u'\'';
    if (c == 0x2033)
        return u'"';
    // Zero means no substitute, which the caller tests as false; every other result is ASCII, so
    // it fits in one byte.
    return 0;
}

} // namespace

char16_t cp1256ToUnicode(unsigned char byte) {
    // Byte 0xD3 gives index 0x53, which holds U+0633.
    return byte < 0x80 ? static_cast<char16_t>(byte) : kHighHalf[byte - 0x80];
}

std::u16string cp1256ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = cp1256ToUnicode(static_cast<unsigned char>(bytes[i]));
    return out;
}

std::string utf16ToCp1256(std::u16string_view text) {
    const auto& table = reverseTable();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // The bounds check comes before the look at the next unit. A lone surrogate fails this
        // test, is known to neither the table nor bestFit, and so also ends as '?'.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i; // one character outside the BMP: one default character
            out.push_back('?');
            continue;
        }
        if (auto it = table.find(c); it != table.end()) {
            out.push_back(static_cast<char>(it->second));
        } else if (char16_t fit = bestFit(c)) {
            out.push_back(static_cast<char>(fit));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

} // namespace elnuv
