#include "current_folder.h"

#include <cerrno>
#include <string>

#include <unistd.h>

// Straight from the system: std::filesystem's calls for these keep a block of
// the C++ library's code mapped for the program's whole day, for two calls
// made at start.
namespace elnuv {

std::filesystem::path currentFolder() {
    std::string name(256, '\0');
    while (::getcwd(name.data(), name.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        name.resize(name.size() * 2);
    }
    name.resize(name.find('\0'));
    return name;
}

bool enterFolder(const std::filesystem::path& folder) {
    return ::chdir(folder.c_str()) == 0;
}

} // namespace elnuv
