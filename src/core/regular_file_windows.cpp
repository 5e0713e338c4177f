#include "regular_file.h"

#include "read_all.h"
#include "unique_handle.h"

#include <algorithm>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace elnuv {

namespace {

struct DescriptorTraits {
    using Type = int;
    static int empty() { return -1; }
    static void close(int fd) { _close(fd); }
};
using Descriptor = UniqueHandle<DescriptorTraits>;

bool isRegular(unsigned short mode) {
    return (mode & _S_IFMT) == _S_IFREG;
}

} // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    // Devices such as NUL or CON open like files: refused before any read.
    const Descriptor file(_wopen(path.c_str(), _O_RDONLY | _O_BINARY));
    struct _stat64 info {};
    if (file.get() < 0 || _fstat64(file.get(), &info) != 0 || !isRegular(info.st_mode))
        return std::nullopt;

    return detail::readAll(static_cast<size_t>(std::max<__int64>(info.st_size, 0)), maxBytes,
                           [&](char* buffer, size_t size) {
                               const size_t chunk = std::min<size_t>(size, 1u << 30);
                               return _read(file.get(), buffer, static_cast<unsigned>(chunk));
                           });
}

bool isRegularFile(const std::filesystem::path& path) {
    struct _stat64 info {};
    return _wstat64(path.c_str(), &info) == 0 && isRegular(info.st_mode);
}

std::optional<FileStamp> regularFileStamp(const std::filesystem::path& path) {
    // The last write to 100 ns, where the C library's stat gives whole
    // seconds: a quick second save of the same size must still tell.
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return std::nullopt;
    const auto joined = [](DWORD high, DWORD low) {
        return (static_cast<uint64_t>(high) << 32) | low;
    };
    return FileStamp{static_cast<int64_t>(joined(info.ftLastWriteTime.dwHighDateTime,
                                                 info.ftLastWriteTime.dwLowDateTime)),
                     joined(info.nFileSizeHigh, info.nFileSizeLow)};
}

} // namespace elnuv
