#pragma once

#include <string>
#include <string_view>

namespace elnuv {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Decodes text that isValidUtf8 accepted.
std::u16string utf8ToUtf16(std::string_view bytes);

} // namespace elnuv
