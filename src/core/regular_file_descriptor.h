#pragma once

#include <filesystem>

#include <unistd.h>

namespace elnuv {

// POSIX systems: an open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens `path` for reading only when it names a regular file
// (a symbolic link to one counts), without waiting for a FIFO's writer and
// closed on exec; the descriptor, or -1 for anything else or an error.
int openRegularFile(const std::filesystem::path& path);

} // namespace elnuv
