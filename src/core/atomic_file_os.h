#pragma once

// The parts of writeFileAtomically that each system does its own way.

#include <filesystem>
#include <string_view>

namespace elnuv::atomic_file_os {

// Whether this user may write the existing regular file `path`.
bool mayWrite(const std::filesystem::path& path);

// Writes `bytes` into `temporary`, held exclusively, and renames it over
// `target`, which is a regular file or nothing. Waits for another saver
// holding `temporary` for a short while only. False, with `target` untouched
// and `temporary` removed, when any step fails.
bool replaceThroughTemporary(const std::filesystem::path& target,
                             const std::filesystem::path& temporary, std::string_view bytes);

} // namespace elnuv::atomic_file_os
