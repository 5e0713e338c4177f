#include "executable_path.h"

#include "module_file_name_windows.h"

namespace elnuv {

std::filesystem::path runningExecutablePath() {
    // The wide name: the ANSI one turns letters outside the code page into
    // '?' and names a file that is not there.
    const auto path = wholeModuleFileName(
        [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
    return path ? std::filesystem::path(*path) : std::filesystem::path();
}

} // namespace elnuv
