#pragma once

// Small file helpers the file tests share.

#include "regular_file.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace elnuv::testing {

inline std::string bytesOf(const std::filesystem::path& file) {
    return readRegularFile(file).value_or("(unreadable)");
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The names in a folder, to see what a save left behind.
inline std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace elnuv::testing
