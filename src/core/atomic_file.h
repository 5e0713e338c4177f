#pragma once

#include <filesystem>
#include <string_view>

namespace elnuv {

// How a save ended. ForeignLink: nothing was written because the file is
// reached through a symbolic link that another user made (see below), which
// is worth telling the user, where other failures are not.
enum class WriteResult { Written, Failed, ForeignLink };

// Replaces `target` with `bytes` so that it is either the old file or the new
// one, never a mix: the bytes go to a temporary file beside the file, which is
// flushed to disk and renamed over it. On POSIX systems the old file's
// permissions are kept, less any write permission for its group or others:
// the file is never left writable by other users, whatever the umask; a new
// file gets 0644 less the umask. When the process may (root), the new file
// also keeps the old one's owner and group, so that a save run with sudo
// leaves the user's file theirs.
//
// A symbolic link stays a link: the file it finally points to is replaced.
// On POSIX systems a link is followed only when it belongs to this user or to
// the owner of the folder that holds it, each link of a chain alike (the rule
// of Linux's protected_symlinks): otherwise ForeignLink. Nothing is written,
// and Failed returned, when something other than a regular file stands there
// (a FIFO, a device, a folder, a broken link), when this user may not write
// the existing file, or when any step fails.
//
// The temporary file has one fixed name per target, <name>.tmp, taken under an
// exclusive lock, so two programs saving at once never mix their bytes and a
// save cut short leaves that one file at most, which the next save reuses. The
// next save also removes <name>.tmp-NNNNNN files left by earlier versions.
WriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Creates `folder` and whichever of its parents are missing, each new one with
// `mode` less the umask (0700 for a user's own folders, as the XDG base
// directory rules ask, where the umask might leave them open to all). The
// mode counts on POSIX systems only. True when the folder is there at the end.
bool createFolders(const std::filesystem::path& folder, std::filesystem::perms mode);

} // namespace elnuv
