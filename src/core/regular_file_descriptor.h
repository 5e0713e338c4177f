#pragma once

#include "unique_handle.h"

#include <filesystem>

#include <unistd.h>

namespace elnuv {

// POSIX systems: an open file descriptor, closed when it goes.
struct DescriptorTraits {
    using Type = int;
    static int empty() { return -1; }
    static void close(int fd) { ::close(fd); }
};
using Descriptor = UniqueHandle<DescriptorTraits>;

// Opens `path` for reading only when it names a regular file
// (a symbolic link to one counts), without waiting for a FIFO's writer and
// closed on exec; the descriptor, or -1 for anything else or an error.
int openRegularFile(const std::filesystem::path& path);

} // namespace elnuv
