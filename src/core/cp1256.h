#pragma once

#include <string>
#include <string_view>

namespace elnuv {

// Windows-1256 (the Arabic ANSI code page), done by our own table so that a
// line reads the same on every platform, whatever the system's locale is.

// Every byte value maps to one UTF-16 unit; the code page has no gaps.
char16_t cp1256ToUnicode(unsigned char byte);
std::u16string cp1256ToUtf16(std::string_view bytes);

// Characters the code page lacks become a best-fit character where an obvious
// one exists (letters without their accent, Arabic presentation forms, typographic
// punctuation), otherwise the default character '?'. A surrogate pair counts as
// one character.
std::string utf16ToCp1256(std::u16string_view text);

} // namespace elnuv
