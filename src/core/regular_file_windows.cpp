#include "regular_file.h"

#include <algorithm>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace elnuv {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            _close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

    std::string bytes(std::min(static_cast<size_t>(std::max<__int64>(info.st_size, 0)), maxBytes),
                      '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // Full as guessed: look for more with a small read before growing.
            char probe[4096];
            const int n = _read(file.get(), probe,
                                static_cast<unsigned>(std::min(sizeof probe, maxBytes - got)));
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
        const size_t want = std::min<size_t>(bytes.size() - got, 1u << 30);
        const int n = _read(file.get(), bytes.data() + got, static_cast<unsigned>(want));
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
    struct _stat64 info {};
    return _wstat64(path.c_str(), &info) == 0 && isRegular(info.st_mode);
}

} // namespace elnuv
