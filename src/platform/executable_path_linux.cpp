/*
 * Reads the /proc/self/exe link; a failed read gives an empty path.
 */
#include "executable_path.h"

namespace elnuv {

std::filesystem::path runningExecutablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

} // namespace elnuv
