/*
 * Tries the variable, then HOME, and takes the first absolute one; an empty string fails the test
 * just as null does.
 */
#include "xdg_folders.h"

namespace elnuv {
namespace fs = std::filesystem;

namespace {

bool absolute(const char* value) {
    return value && value[0] == '/';
}

} // namespace

fs::path xdgBaseFolder(const char* value, const char* home, std::string_view homeRelativeDefault) {
    if (absolute(value))
        return fs::path(value);
    // The default has to be relative: joining an absolute one would drop HOME.
    if (absolute(home))
        return fs::path(home) / fs::path(homeRelativeDefault);
    return {};
}

} // namespace elnuv
