#include "program_folder.h"

#include "executable_path.h"
#include "working_folder.h"

namespace elnuv {

void enterProgramFolder() {
    std::error_code ec;
    const WorkingFolderInputs inputs{std::filesystem::current_path(ec), runningExecutablePath(),
                                     userDataFolderHere()};
    if (const auto folder = resolveWorkingFolder(inputs))
        std::filesystem::current_path(*folder, ec);
}

} // namespace elnuv
