#include "regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace elnuv {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    // O_NONBLOCK: a FIFO nobody writes to would otherwise hold open() for ever.
    // It is checked and refused before any read; regular files ignore the flag.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;

    // The size is only a first guess: the file may grow or shrink meanwhile.
    std::string bytes(std::min(static_cast<size_t>(std::max<off_t>(info.st_size, 0)), maxBytes),
                      '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // Full as guessed: look for more with a small read before growing,
            // so a file of exactly the expected size is never held twice.
            char probe[4096];
            const ssize_t n = ::read(file.get(), probe, std::min(sizeof probe, maxBytes - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                break;
            bytes.append(probe, static_cast<size_t>(n));
            got += static_cast<size_t>(n);
            if (got >= maxBytes)
                break;
            bytes.resize(std::min(maxBytes, std::max(got * 2, got + 4096)));
            continue;
        }
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace elnuv
