/*
 * Passes XDG_DATA_HOME and HOME, each null when unset, to userDataFolder().
 */
#include "program_folder.h"
#include "working_folder.h"

#include <cstdlib>

namespace elnuv {

std::filesystem::path userDataFolderHere() {
    return userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace elnuv
