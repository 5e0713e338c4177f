#pragma once

#include <string>
#include <string_view>

namespace elnuv {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Whether any byte is above 0x7F.
bool hasHighBytes(std::string_view bytes);

// Decodes text that isValidUtf8 accepted.
std::u16string utf8ToUtf16(std::string_view bytes);

// Encodes UTF-16; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class TextEncoding { Cp1256, Utf8 };

// How the program's text files (thekr.txt, settings.dat) are read: editors
// today save UTF-8, older files are Windows-1256. Text that is valid UTF-8 and
// shows it (a byte-order mark or any byte above 0x7F) is UTF-8; anything else,
// plain ASCII included, is Windows-1256. Decided once, for the whole text.
TextEncoding detectTextEncoding(std::string_view text);

} // namespace elnuv
