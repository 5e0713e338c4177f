/*
 * Reads and examines files on POSIX systems, letting through regular files only. Both readers get
 * their descriptor from openRegularFile and hand it to a Descriptor, which closes it however they
 * return; the loops in read_all.h then pull the bytes through readSome. The two queries by path
 * use stat alone and open nothing.
 */
#include "regular_file.h"

#include "read_all.h"
#include "regular_file_descriptor.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace elnuv {

int openRegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO nobody writes to would otherwise hold open() for ever.
    // It is checked and refused before any read; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

// Every read of a whole call, however often a signal cuts one short.
ssize_t readSome(int fd, char* buffer, size_t size) {
    // The loops in read_all.h take a negative count as failure, so an interrupted call is repeated
    // here.
    ssize_t n;
    do
        n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

} // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    const Descriptor file(openRegularFile(path));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        return std::nullopt;

    return detail::readAll(
        static_cast<size_t>(std::max<off_t>(info.st_size, 0)), maxBytes,
        [&](char* buffer, size_t size) { return readSome(file.get(), buffer, size); });
}

bool readRegularFileBlocks(const std::filesystem::path& path,
                           const std::function<bool(std::string_view)>& take) {
    const Descriptor file(openRegularFile(path));
    // When the open fails, take is never called.
    return file &&
           detail::readBlocks(
               [&](char* buffer, size_t size) { return readSome(file.get(), buffer, size); }, take);
}

bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileStamp> regularFileStamp(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds become one number: 5 s and 20 ns give 5000000020.
    constexpr int64_t kNanoseconds = 1000000000;
    return FileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * kNanoseconds +
                         static_cast<int64_t>(info.st_mtim.tv_nsec),
                     static_cast<uint64_t>(std::max<off_t>(info.st_size, 0))};
}

} // namespace elnuv
