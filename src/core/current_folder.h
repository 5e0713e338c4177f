#pragma once

#include <filesystem>

namespace elnuv {

// The process's current folder; empty when it cannot be told (removed, or
// out of reach).
std::filesystem::path currentFolder();

// Makes `folder` the current folder; false when it cannot.
bool enterFolder(const std::filesystem::path& folder);

// Keeps the current folder across what may change it (a system's file
// dialog): settings.dat and relative sound names are looked up there.
class CurrentFolderKept {
public:
    CurrentFolderKept() : folder_(currentFolder()) {}
    ~CurrentFolderKept();
    CurrentFolderKept(const CurrentFolderKept&) = delete;
    CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

private:
    std::filesystem::path folder_;
};

} // namespace elnuv
