#include "working_folder.h"

#include "atomic_file.h"
#include "text_mode.h"

#include <string>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPhrases = "thekr.txt";
constexpr const char* kShippedFiles[] = {kPhrases, "playin.wav", "playoff.wav"};

bool hasPhrases(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / kPhrases, ec);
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
    if (hasPhrases(shipped) && !in.userDataFolder.empty())
        return WorkingFolderChoice{in.userDataFolder, shipped};
    return std::nullopt;
}

bool prepareUserDataFolder(const fs::path& shippedDir, const fs::path& userDir) {
    std::error_code ec;
    fs::create_directories(userDir, ec);
    for (const char* name : kShippedFiles) {
        std::string bytes;
        if (!taken(userDir / name) && readFileBytes(shippedDir / name, bytes))
            writeFileAtomically(userDir / name, bytes);
    }
    return hasPhrases(userDir);
}

std::optional<fs::path> resolveWorkingFolder(const WorkingFolderInputs& inputs) {
    const auto choice = chooseWorkingFolder(inputs);
    if (!choice)
        return std::nullopt;
    if (!choice->fillFrom.empty() && !prepareUserDataFolder(choice->fillFrom, choice->folder))
        return std::nullopt;
    return choice->folder;
}

fs::path userDataFolder(const char* xdgDataHome, const char* home) {
    const auto absolute = [](const char* v) { return v && v[0] == '/'; };
    if (absolute(xdgDataHome))
        return fs::path(xdgDataHome) / "el-nuvareth";
    if (absolute(home))
        return fs::path(home) / ".local" / "share" / "el-nuvareth";
    return {};
}

} // namespace elnuv
