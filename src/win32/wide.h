#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// On Windows wchar_t is UTF-16, like the core's char16_t.
inline const wchar_t* wide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

inline std::u16string toU16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// Text in the system's ANSI code page, as the C library and older calls give it.
std::wstring fromAnsiCodePage(std::string_view text);
