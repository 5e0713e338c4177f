#include "folder_copy_key.h"

#include <system_error>

namespace elnuv {

namespace {

// FNV-1a: the same in every build and on every system, unlike std::hash.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325u) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::filesystem::path resolved(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        path = std::filesystem::absolute(folder, error);
        if (error)
            path = folder;
        path = path.lexically_normal();
    }
    // "/a/b/" is the folder "/a/b"; the root stays itself.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::string FolderCopyKey::text() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i)
        out[static_cast<std::size_t>(i)] = kDigits[(value >> (4 * (15 - i))) & 0xf];
    return out;
}

std::string comparedFolder(const std::filesystem::path& folder, FolderNameCase nameCase) {
    const std::u8string utf8 = resolved(folder).generic_u8string();
    std::string text(utf8.begin(), utf8.end());
    if (nameCase == FolderNameCase::Ignored)
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    return text;
}

FolderCopyKey folderCopyKey(std::string_view user, const std::filesystem::path& folder,
                            FolderNameCase nameCase) {
    // The user's name cannot hold a NUL: it ends it unmistakably.
    std::uint64_t hash = fnv1a(user);
    hash = fnv1a(std::string_view("\0", 1), hash);
    return FolderCopyKey{fnv1a(comparedFolder(folder, nameCase), hash)};
}

} // namespace elnuv
