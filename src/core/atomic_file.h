#pragma once

#include <filesystem>
#include <string_view>

namespace elnuv {

// Replaces `target` with `bytes` so that it is either the old file or the new
// one, never a mix: the bytes go to a temporary file in the same folder, which
// is flushed to disk and renamed over the target. The old file's permissions
// are kept. False, with the target untouched, when any step fails.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace elnuv
