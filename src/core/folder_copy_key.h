#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace elnuv {

// The program runs once per folder and user: a start in a folder where the
// same user already runs it hands over to that copy. Copies in different
// folders run side by side.

// How a folder is compared: absolute, with "." and "..", symbolic links and
// a trailing separator resolved as far as the folder exists, and on Windows
// without regard to the case of ASCII letters.
enum class FolderNameCase { Sensitive, Ignored };

#ifdef _WIN32
inline constexpr FolderNameCase kFolderNameCase = FolderNameCase::Ignored;
#else
inline constexpr FolderNameCase kFolderNameCase = FolderNameCase::Sensitive;
#endif

// The same for every start of one user in one folder, and (but for a
// 64-bit hash's collisions) different for another folder or user: the
// running copy is found under it.
struct FolderCopyKey {
    std::uint64_t value = 0;

    // 16 lower-case hex digits, for a bus name or a mutex name.
    std::string text() const;
    bool operator==(const FolderCopyKey&) const = default;
};

// The folder as it is compared (see FolderNameCase), in UTF-8.
std::string comparedFolder(const std::filesystem::path& folder,
                           FolderNameCase nameCase = kFolderNameCase);

FolderCopyKey folderCopyKey(std::string_view user, const std::filesystem::path& folder,
                            FolderNameCase nameCase = kFolderNameCase);

} // namespace elnuv
