#pragma once

#include <filesystem>
#include <string_view>

namespace elnuv {

// Replaces `target` with `bytes` so that it is either the old file or the new
// one, never a mix: the bytes go to a temporary file beside the file, which is
// flushed to disk and renamed over it. The old file's permissions are kept.
//
// A symbolic link stays a link: the file it finally points to is replaced.
// Nothing is written, and false returned, when something other than a regular
// file stands there (a FIFO, a device, a folder, a broken link), when this
// user may not write the existing file, or when any step fails.
//
// The temporary file has one fixed name per target, <name>.tmp, taken under an
// exclusive lock, so two programs saving at once never mix their bytes and a
// save cut short leaves that one file at most, which the next save reuses. The
// next save also removes <name>.tmp-NNNNNN files left by earlier versions.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace elnuv
