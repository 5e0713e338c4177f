#include "executable_path.h"

#include <windows.h>

#include <string>

namespace elnuv {

std::filesystem::path runningExecutablePath() {
    // The wide name: the ANSI one turns letters outside the code page into
    // '?' and names a file that is not there.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const auto size = static_cast<DWORD>(path.size());
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), size);
        if (got == 0)
            return {};
        if (got < size) { // otherwise cut off
            path.resize(got);
            return std::filesystem::path(path);
        }
        if (size >= 32768) // the longest path Windows has
            return {};
        path.resize(size * 2);
    }
}

} // namespace elnuv
