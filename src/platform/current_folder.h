#pragma once

#include <filesystem>

namespace elnuv {

// The process's current folder; empty when it cannot be told (removed, or
// out of reach).
std::filesystem::path currentFolder();

// Makes `folder` the current folder; false when it cannot.
bool enterFolder(const std::filesystem::path& folder);

} // namespace elnuv
