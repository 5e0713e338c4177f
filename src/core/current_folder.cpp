/*
 * Reads and sets the process's folder through the error_code overloads, so filesystem errors
 * become return values, not exceptions.
 */
#include "current_folder.h"

namespace elnuv {

std::filesystem::path currentFolder() {
    std::error_code ec;
    auto folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path() : folder;
}

bool enterFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    return !ec;
}

CurrentFolderKept::~CurrentFolderKept() {
    // An empty folder_ was never known, so nothing is restored.
    if (!folder_.empty() && currentFolder() != folder_)
        enterFolder(folder_);
}

} // namespace elnuv
