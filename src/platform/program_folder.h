#pragma once

#include <filesystem>

namespace elnuv {

// Started from a menu, a shortcut, a file manager or at logon, the program may
// not be in the folder that holds its files: moves there before anything is
// read (see resolveWorkingFolder). Stays where it is when nothing fits.
void enterProgramFolder();

// Where this system keeps the user's own copy of the program's files; empty
// where the program keeps them beside itself.
std::filesystem::path userDataFolderHere();

} // namespace elnuv
