#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace elnuv {

// The whole of a name asked as GetModuleFileNameW gives it: `ask(buffer,
// size)` returns the length written, 0 on a failure, or the buffer's size
// when the name was cut off, which is then asked again with more room rather
// than taken short. Nothing when it fails or exceeds the longest path Windows
// has (32767 characters).
template <class Ask> std::optional<std::wstring> wholeModuleFileName(Ask ask) {
    constexpr DWORD kLongestPath = 32768;
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const auto size = static_cast<DWORD>(name.size());
        const DWORD length = ask(name.data(), size);
        if (length == 0)
            return std::nullopt;
        if (length < size) {
            name.resize(length);
            return name;
        }
        if (size >= kLongestPath)
            return std::nullopt;
        name.resize(size * 2);
    }
}

} // namespace elnuv
