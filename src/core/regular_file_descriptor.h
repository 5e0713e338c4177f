#pragma once

#include <filesystem>

namespace elnuv {

// POSIX systems: opens `path` for reading only when it names a regular file
// (a symbolic link to one counts), without waiting for a FIFO's writer and
// closed on exec; the descriptor, or -1 for anything else or an error.
int openRegularFile(const std::filesystem::path& path);

} // namespace elnuv
