#include "atomic_file.h"

#include <cstdio>
#include <random>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace elnuv {
namespace fs = std::filesystem;

namespace {

std::FILE* openNew(const fs::path& path) {
#ifdef _WIN32
    // msvcrt knows no "x" in a mode (Wine's ignores it and overwrites): ask for
    // an exclusive creation by the flags instead.
    const int fd =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (!file)
        _close(fd);
    return file;
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

bool flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

} // namespace

bool writeFileAtomically(const fs::path& target, std::string_view bytes) {
    std::error_code ec;
    const auto oldStatus = fs::status(target, ec);
    const bool hadOld = fs::exists(oldStatus);

    std::random_device seed;
    fs::path temp;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temp = target;
        temp += ".tmp-" + std::to_string(seed() % 1000000);
        file = openNew(temp);
    }
    if (!file)
        return false;

    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = flushToDisk(file) && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && hadOld)
        fs::permissions(temp, oldStatus.permissions(), fs::perm_options::replace, ec);
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}

} // namespace elnuv
