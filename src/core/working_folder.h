#pragma once

#include <filesystem>
#include <optional>

namespace elnuv {

// What the start-up folder rule looks at. Empty paths stand for unknown.
struct WorkingFolderInputs {
    std::filesystem::path currentFolder;
    std::filesystem::path executable;     // the running program's full path
    std::filesystem::path userDataFolder; // see userDataFolder()
};

// The folder the program should work in, and where to fill it from first.
struct WorkingFolderChoice {
    std::filesystem::path folder;
    std::filesystem::path fillFrom; // the installed data; empty: use as it is
    bool operator==(const WorkingFolderChoice&) const = default;
};

// The program reads thekr.txt, settings.dat and its sounds from the current
// folder, yet desktops and the Run key start it in the home or system folder:
//  1. thekr.txt in the current folder: stay (nullopt);
//  2. else thekr.txt beside the executable: that folder;
//  3. else thekr.txt in the installed data (<exe dir>/../share/el-nuvareth):
//     the user's own data folder, filled from the installed one, or the
//     installed folder itself when the user's folder is unknown;
//  4. else stay, and the program reports thekr.txt missing.
std::optional<WorkingFolderChoice> chooseWorkingFolder(const WorkingFolderInputs& inputs);

// Creates `userDir` with its parents and copies into it the shipped thekr.txt,
// playin.wav and playoff.wav that it does not have yet (regular files only: a
// FIFO or a device there is skipped); what is there is never replaced, since
// the user edits their own phrases. Each copy is written whole
// or not at all, so a failed one is tried again next time. True when userDir
// then holds thekr.txt: a sound that could not be copied only stays silent.
bool prepareUserDataFolder(const std::filesystem::path& shippedDir,
                           const std::filesystem::path& userDir);

// chooseWorkingFolder and, when it asks for it, prepareUserDataFolder: the
// folder to make current, or nullopt to stay where the program started. When
// the user's folder cannot be filled (a read-only home), the installed folder
// itself: all is read from there, and saving the settings fails silently as
// in any folder the user may not write.
std::optional<std::filesystem::path> resolveWorkingFolder(const WorkingFolderInputs& inputs);

// The user's data folder: "el-nuvareth" in the XDG data folder (see
// xdgBaseFolder), or empty when that is unknown.
std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home);

} // namespace elnuv
