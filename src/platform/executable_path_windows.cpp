#include "executable_path.h"

#include <windows.h>

#include <string>

namespace elnuv {

std::filesystem::path runningExecutablePath() {
    // The ANSI name, as the rest of the program's Windows calls use; widened by
    // the same code page, because a path made from narrow bytes would read them
    // by the C runtime's locale instead.
    std::string ansi(MAX_PATH, '\0');
    for (;;) {
        const DWORD got = GetModuleFileNameA(nullptr, ansi.data(), static_cast<DWORD>(ansi.size()));
        if (got == 0)
            return {};
        if (got < ansi.size()) {
            ansi.resize(got);
            break;
        }
        if (ansi.size() >= 32768) // the longest path Windows has
            return {};
        ansi.resize(ansi.size() * 2);
    }
    const int size = static_cast<int>(ansi.size());
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    if (wideSize <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), wideSize);
    return std::filesystem::path(wide);
}

} // namespace elnuv
