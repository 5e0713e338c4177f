#include "program_folder.h"

namespace elnuv {

// The installer puts the program in the user's own folder, which the user may
// write: the files stay beside the executable.
std::filesystem::path userDataFolderHere() {
    return {};
}

} // namespace elnuv
