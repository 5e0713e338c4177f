#include "executable_path.h"

#include <string>

#include <unistd.h>

namespace elnuv {

std::filesystem::path runningExecutablePath() {
    // readlink does not say whether it cut the name short: a name that fills
    // the buffer is read again into a larger one.
    std::string name(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", name.data(), name.size());
        if (got <= 0)
            return {};
        if (static_cast<size_t>(got) < name.size()) {
            name.resize(static_cast<size_t>(got));
            return name;
        }
        name.resize(name.size() * 2);
    }
}

} // namespace elnuv
