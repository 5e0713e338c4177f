/*
 * Gathers the current folder, the executable's path and the user's data folder, and enters
 * whichever folder resolveWorkingFolder picks from them.
 */
#include "program_folder.h"

#include "current_folder.h"
#include "executable_path.h"
#include "working_folder.h"

namespace elnuv {

void enterProgramFolder() {
    const WorkingFolderInputs inputs{currentFolder(), runningExecutablePath(),
                                     userDataFolderHere()};
    if (const auto folder = resolveWorkingFolder(inputs))
        enterFolder(*folder);
}

} // namespace elnuv
