#pragma once

// The parts of writeFileAtomically that each system does its own way.

#include <filesystem>
#include <string_view>

namespace elnuv::atomic_file_os {

// The folder that holds `file`: "." for a bare name.
inline std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Makes the one folder `folder`, whose parent is there, with `mode` less the
// umask; true when it was made or a folder was already there.
bool makeFolder(const std::filesystem::path& folder, std::filesystem::perms mode);

// Whether the symbolic link `link`, and each link it leads to in turn, may be
// followed to the file a save replaces: each must belong to this user or to
// the owner of the folder that holds it. Always true where links are not
// anyone's in particular (Windows).
bool mayFollowLinks(const std::filesystem::path& link);

// Whether this user may write the existing regular file `path`.
bool mayWrite(const std::filesystem::path& path);

// Writes `bytes` into `temporary`, held exclusively, and renames it over
// `target`, which is a regular file or nothing. The new file is made with the
// mode it keeps, and given the old file's owner where the process may. Waits
// for another saver holding `temporary` for a short while only. False, with
// `target` untouched and `temporary` removed, when any step fails.
bool replaceThroughTemporary(const std::filesystem::path& target,
                             const std::filesystem::path& temporary, std::string_view bytes);

} // namespace elnuv::atomic_file_os
