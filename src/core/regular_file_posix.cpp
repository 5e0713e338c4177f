#include "regular_file.h"

#include "read_all.h"
#include "regular_file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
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

// A large file's buffer in the system's large pages where it offers them on
// request: filled through 4 KiB pages, a 60 MB file costs 15,000 page faults,
// which on some machines take ten times as long as reading the file.
void adviseLargeBuffer(char* buffer, size_t size) {
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    const uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (start + size) & ~(kLargePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

int openRegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO nobody writes to would otherwise hold open() for ever.
    // It is checked and refused before any read; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    const Descriptor file(openRegularFile(path));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        return std::nullopt;

    return detail::readAll(
        static_cast<size_t>(std::max<off_t>(info.st_size, 0)), maxBytes,
        [&](char* buffer, size_t size) {
            ssize_t n;
            do
                n = ::read(file.get(), buffer, size);
            while (n < 0 && errno == EINTR);
            return n;
        },
        adviseLargeBuffer);
}

bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileStamp> regularFileStamp(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    constexpr int64_t kNanoseconds = 1000000000;
    return FileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * kNanoseconds +
                         static_cast<int64_t>(info.st_mtim.tv_nsec),
                     static_cast<uint64_t>(std::max<off_t>(info.st_size, 0))};
}

} // namespace elnuv
