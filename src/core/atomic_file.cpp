#include "atomic_file.h"

#include "atomic_file_os.h"

#include <algorithm>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

// Earlier versions named their temporary files <name>.tmp- and up to six
// digits, a new name each time, and never removed one a kill left behind.
void removeOldTemporaries(const fs::path& target) {
    fs::path prefix = target.filename();
    prefix += ".tmp-";
    const auto& start = prefix.native();
    std::error_code ec;
    for (fs::directory_iterator it(atomic_file_os::folderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto name = it->path().filename().native();
        if (name.size() <= start.size() || name.size() > start.size() + 6 ||
            !name.starts_with(start))
            continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                         [](auto c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code ignored;
        if (fs::is_regular_file(it->symlink_status(ignored)))
            fs::remove(it->path(), ignored);
    }
}

} // namespace

WriteResult writeFileAtomically(const fs::path& target, std::string_view bytes) {
    std::error_code ec;
    const auto entry = fs::symlink_status(target, ec);
    fs::path file = target;
    if (entry.type() != fs::file_type::not_found) {
        if (ec)
            return WriteResult::Failed;
        // Asked before anything else: a link planted by another user is
        // refused whatever it leads to.
        if (fs::is_symlink(entry) && !atomic_file_os::mayFollowLinks(target))
            return WriteResult::ForeignLink;
        // Only a regular file is replaced; a link is followed to the file it
        // points to, so that the link itself stays.
        if (!fs::is_regular_file(fs::status(target, ec)) || ec)
            return WriteResult::Failed;
        if (fs::is_symlink(entry)) {
            file = fs::canonical(target, ec);
            if (ec)
                return WriteResult::Failed;
        }
        if (!atomic_file_os::mayWrite(file))
            return WriteResult::Failed;
    }
    removeOldTemporaries(target);
    fs::path temporary = file;
    temporary += ".tmp";
    return atomic_file_os::replaceThroughTemporary(file, temporary, bytes) ? WriteResult::Written
                                                                           : WriteResult::Failed;
}

bool createFolders(const fs::path& folder, fs::perms mode) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    const fs::path parent = folder.parent_path();
    if (folder.has_relative_path() && parent != folder && !parent.empty() &&
        !createFolders(parent, mode))
        return false;
    return atomic_file_os::makeFolder(folder, mode);
}

} // namespace elnuv
