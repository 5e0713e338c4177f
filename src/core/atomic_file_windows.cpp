#include "atomic_file_os.h"

#include "unique_handle.h"

#include <chrono>
#include <cstring>
#include <vector>

#include <io.h>
#include <windows.h>

namespace elnuv::atomic_file_os {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Long enough for another copy of the program to finish its save, short
// enough that a stuck one does not hold up closing the settings window.
constexpr auto kWaitForOtherSaver = std::chrono::seconds(2);

struct HandleTraits {
    using Type = HANDLE;
    static HANDLE empty() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
using Handle = UniqueHandle<HandleTraits>;

// Shared for deletion only, the temporary file is ours alone until closed:
// another saver's open fails meanwhile, and one a killed save left is simply
// emptied. Deletion is shared so that, once renamed, the file can be replaced
// by the next saver even before this handle is closed.
HANDLE openTemporary(const fs::path& temporary, Clock::time_point deadline) {
    for (;;) {
        const HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                     nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
            Clock::now() > deadline)
            return h;
        Sleep(5);
    }
}

bool writeAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data(), want, &wrote, nullptr) || wrote == 0)
            return false;
        bytes.remove_prefix(wrote);
    }
    return true;
}

// Renamed through the handle we hold, so no other saver gets in between.
bool renameOpenFile(HANDLE h, const fs::path& target, Clock::time_point deadline) {
    std::error_code ec;
    const std::wstring name = fs::absolute(target, ec).native();
    if (ec)
        return false;
    const size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, name.c_str(), nameBytes + sizeof(wchar_t));
    for (;;) {
        if (SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buffer.size())))
            return true;
        // A reader holding the old file open without sharing its deletion
        // blocks the replacement for as long as it reads.
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            Clock::now() > deadline)
            return false;
        Sleep(5);
    }
}

void removeOpenFile(HANDLE h) {
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
}

} // namespace

bool makeFolder(const fs::path& folder, fs::perms) {
    std::error_code ec;
    return fs::create_directory(folder, ec) || fs::is_directory(folder, ec);
}

bool mayFollowLinks(const fs::path&) {
    return true;
}

bool mayWrite(const fs::path& path) {
    // The read-only attribute.
    return _waccess(path.c_str(), 2) == 0;
}

bool replaceThroughTemporary(const fs::path& target, const fs::path& temporary,
                             std::string_view bytes) {
    const auto deadline = Clock::now() + kWaitForOtherSaver;
    const Handle file(openTemporary(temporary, deadline));
    if (!file)
        return false;
    if (writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) &&
        renameOpenFile(file.get(), target, deadline))
        return true;
    removeOpenFile(file.get());
    return false;
}

} // namespace elnuv::atomic_file_os
