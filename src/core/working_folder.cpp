#include "working_folder.h"

#include "atomic_file.h"
#include "regular_file.h"
#include "reminder_list.h"
#include "xdg_folders.h"

namespace elnuv {
namespace fs = std::filesystem;

namespace {

constexpr const char* kShippedFiles[] = {kPhrasesFile, "playin.wav", "playoff.wav"};

bool hasPhrases(const fs::path& folder) {
    return !folder.empty() && isRegularFile(folder / kPhrasesFile);
}

// Something already stands at `path` (even a broken link): leave it be.
bool taken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

std::optional<WorkingFolderChoice> chooseWorkingFolder(const WorkingFolderInputs& in) {
    if (hasPhrases(in.currentFolder) || in.executable.empty())
        return std::nullopt;
    const auto exeDir = in.executable.parent_path();
    if (hasPhrases(exeDir))
        return WorkingFolderChoice{exeDir, {}};
    const auto shipped = (exeDir / ".." / "share" / "el-nuvareth").lexically_normal();
    if (!hasPhrases(shipped))
        return std::nullopt;
    if (in.userDataFolder.empty())
        return WorkingFolderChoice{shipped, {}};
    return WorkingFolderChoice{in.userDataFolder, shipped};
}

bool prepareUserDataFolder(const fs::path& shippedDir, const fs::path& userDir) {
    createFolders(userDir, fs::perms::owner_all);
    for (const char* name : kShippedFiles) {
        if (taken(userDir / name))
            continue;
        // Only a regular file: never wait on a FIFO or read a device.
        if (const auto bytes = readRegularFile(shippedDir / name))
            writeFileAtomically(userDir / name, *bytes);
    }
    return hasPhrases(userDir);
}

std::optional<fs::path> resolveWorkingFolder(const WorkingFolderInputs& inputs) {
    const auto choice = chooseWorkingFolder(inputs);
    if (!choice)
        return std::nullopt;
    // A home that cannot be written (a kiosk, a live system): the shipped
    // data serves as it is, and only its settings cannot be saved.
    if (!choice->fillFrom.empty() && !prepareUserDataFolder(choice->fillFrom, choice->folder))
        return choice->fillFrom;
    return choice->folder;
}

fs::path userDataFolder(const char* xdgDataHome, const char* home) {
    const auto base = xdgBaseFolder(xdgDataHome, home, ".local/share");
    return base.empty() ? base : base / "el-nuvareth";
}

} // namespace elnuv
