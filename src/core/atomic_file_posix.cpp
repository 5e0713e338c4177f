#include "atomic_file_os.h"

#include "regular_file_descriptor.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace elnuv::atomic_file_os {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Long enough for another copy of the program to finish its save, short
// enough that a stuck one does not hold up closing the settings window.
constexpr auto kWaitForOtherSaver = std::chrono::seconds(2);

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens `temporary` as a new, empty file and locks it. A file already there
// is either another saver's, locked until it is renamed or removed, or one a
// killed save left, which is removed and made anew (so that it gets a new
// file's permissions). Invalid when the folder cannot be written or the other
// saver takes too long.
Descriptor lockNewTemporary(const char* temporary, mode_t mode) {
    // O_NONBLOCK: a FIFO put in its place must not hold open() for ever.
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    const auto deadline = Clock::now() + kWaitForOtherSaver;
    for (bool first = true;; first = false) {
        if (!first && Clock::now() > deadline)
            return Descriptor();
        bool made = true;
        int fd = ::open(temporary, kFlags | O_CREAT | O_EXCL, mode);
        if (fd < 0 && errno == EEXIST) {
            made = false;
            fd = ::open(temporary, kFlags);
            if (fd < 0 && errno == ENOENT)
                continue; // renamed or removed meanwhile
        }
        if (fd < 0)
            return Descriptor();
        Descriptor file(fd);
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return Descriptor();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // Locked; but the saver that held it may have renamed it, or removed
        // it as a leftover, while we waited: then the name is no longer ours.
        struct stat locked {};
        struct stat named {};
        if (::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode))
            return Descriptor();
        if (::lstat(temporary, &named) != 0 || !sameFile(locked, named))
            continue;
        if (!made) {
            ::unlink(temporary);
            continue;
        }
        return file;
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// So that a power cut after the rename cannot bring back the old name.
void flushFolder(const fs::path& file) {
    const fs::path folder = folderOf(file);
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
}

} // namespace

bool makeFolder(const fs::path& folder, fs::perms mode) {
    std::error_code ec;
    return ::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0 ||
           (errno == EEXIST && fs::is_directory(folder, ec));
}

bool mayFollowLinks(const fs::path& link) {
    // As many links as the kernel itself follows in one path; a longer chain
    // is refused by canonical() after this.
    constexpr int kMostLinks = 40;
    fs::path hop = link;
    for (int i = 0; i < kMostLinks; ++i) {
        struct stat entry {};
        if (::lstat(hop.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return true;
        const fs::path folder = folderOf(hop);
        struct stat owner {};
        if (::stat(folder.c_str(), &owner) != 0)
            return false;
        if (entry.st_uid != ::geteuid() && entry.st_uid != owner.st_uid)
            return false;
        std::error_code ec;
        const fs::path next = fs::read_symlink(hop, ec);
        if (ec)
            return false;
        hop = next.is_absolute() ? next : folder / next;
    }
    return true;
}

bool mayWrite(const fs::path& path) {
    // Who may write, by this user's rights: root-owned 0644 is not ours to
    // replace, though the folder would let us.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool replaceThroughTemporary(const fs::path& target, const fs::path& temporary,
                             std::string_view bytes) {
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    // Never writable by the group or others, whatever the umask: anyone who
    // may write settings.dat or the autostart entry chooses what this user
    // runs. An old file keeps the rest of its mode; a new one is 0644 less
    // the umask.
    constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
    const mode_t mode = hadOld ? old.st_mode & 07777 & ~kOthersWrite : 0644;

    const Descriptor file = lockNewTemporary(temporary.c_str(), mode & 0777);
    if (!file)
        return false;
    bool ok = true;
    if (hadOld) {
        // Root saving in a user's folder leaves the file the user's. Others
        // may not give files away: that fails (EPERM), and the new file is
        // then theirs. Owner first: a change of owner clears the set-ID bits.
        struct stat made {};
        if (::fstat(file.get(), &made) == 0 &&
            (made.st_uid != old.st_uid || made.st_gid != old.st_gid)) {
            [[maybe_unused]] const int given = ::fchown(file.get(), old.st_uid, old.st_gid);
        }
        ok = ::fchmod(file.get(), mode) == 0;
    }
    ok = ok && writeAll(file.get(), bytes);
    ok = ok && ::fsync(file.get()) == 0;
    // Still locked: nobody else can take the name before it is renamed.
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushFolder(target);
    return true;
}

} // namespace elnuv::atomic_file_os
