#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// Reads the start of a file, at most `maxBytes`, only when the path names a
// regular file (a symbolic link to one counts). A FIFO, a device, a folder or
// a broken link gives nullopt, as a missing or unreadable file does: opening
// never waits for a writer, and a device that never ends is never read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           size_t maxBytes = std::numeric_limits<size_t>::max());

// The same file handed to `take` a block at a time as it is read, until the
// end or until `take` returns false, so that a reader can look at each block
// while it is fresh in the cache; false where readRegularFile gives nullopt.
bool readRegularFileBlocks(const std::filesystem::path& path,
                           const std::function<bool(std::string_view block)>& take);

// Whether `path` names a regular file, following symbolic links.
bool isRegularFile(const std::filesystem::path& path);

// What tells that a file was written since it was last looked at.
struct FileStamp {
    int64_t modified = 0; // the last write, in the system's own units
    uint64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// One look at a file without opening it, following symbolic links; nullopt
// when the path names no regular file (missing, a FIFO, a device, a folder).
std::optional<FileStamp> regularFileStamp(const std::filesystem::path& path);

} // namespace elnuv
