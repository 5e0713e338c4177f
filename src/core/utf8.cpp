#include "utf8.h"

#include <algorithm>

namespace elnuv {
namespace {

// Length of the sequence that starts at `i`, or 0 when it is not valid UTF-8.
size_t sequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80)
        return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        if (b0 == 0xF4)
            hi = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return len;
}

// What the fast checks below go through at a time. A loop of a fixed length
// over plain byte arithmetic is one the compiler turns into tests of many
// bytes at once; a branch for each byte would be several times slower.
constexpr size_t kBlock = 128;

// Whether the kBlock bytes at `p`, which start on a character, are all ASCII
// or two-byte characters (U+0080..U+07FF: Arabic, and most other alphabets),
// each whole; p[kBlock] is looked at too, as the second byte of a character
// that the last byte may start.
bool shortCharactersOnly(const unsigned char* p) {
    const auto outside = [](unsigned char b) {
        return static_cast<unsigned char>((b >= 0xE0) | ((b & 0xFE) == 0xC0));
    };
    auto bad = static_cast<unsigned char>(outside(p[0]) | ((p[0] & 0xC0) == 0x80));
    for (size_t i = 0; i < kBlock; ++i) {
        const unsigned char next = p[i + 1];
        // A continuation byte comes exactly after a lead.
        const bool lead = (p[i] & 0xE0) == 0xC0;
        const bool continuation = (next & 0xC0) == 0x80;
        bad = static_cast<unsigned char>(bad | (lead != continuation) | outside(next));
    }
    return bad == 0;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        if (size - i > kBlock && shortCharactersOnly(p + i)) {
            // A character that the block's last byte starts was checked whole.
            i += kBlock + static_cast<size_t>((p[i + kBlock - 1] & 0xE0) == 0xC0);
            continue;
        }
        // Longer characters, an error, or the end: a character at a time
        // through this block.
        for (const size_t stop = std::min(size, i + kBlock); i < stop;) {
            const size_t len = sequenceLength(bytes, i);
            if (len == 0)
                return false;
            i += len;
        }
    }
    return true;
}

bool hasHighBytes(std::string_view bytes) {
    size_t at = 0;
    for (; bytes.size() - at >= kBlock; at += kBlock) {
        unsigned char all = 0;
        for (size_t i = 0; i < kBlock; ++i)
            all = static_cast<unsigned char>(all | static_cast<unsigned char>(bytes[at + i]));
        if (all > 0x7F)
            return true;
    }
    const std::string_view rest = bytes.substr(at);
    return std::any_of(rest.begin(), rest.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

std::u16string utf8ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        size_t len = sequenceLength(bytes, i);
        if (len == 0) { // not expected after validation; keep going regardless
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

TextEncoding detectTextEncoding(std::string_view text) {
    // A byte-order mark is itself made of bytes above 0x7F.
    return hasHighBytes(text) && isValidUtf8(text) ? TextEncoding::Utf8 : TextEncoding::Cp1256;
}

} // namespace elnuv
