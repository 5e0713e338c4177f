/*
 * Decides whether this start runs or hands over to a copy already working in the same folder. One
 * key, made from user name and folder, names the mutex and marks the window, so a start that finds
 * the mutex taken can look for the window with the same mark and send it a message. The running
 * copy has to call markMainWindow(), or later starts wait out the timeout and run as well.
 */
#include "folder_copy_windows.h"

#include "main_window_class.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr wchar_t kFolderMark[] = L"El-Nuvareth.Folder";
// An answer takes milliseconds; a copy that takes longer is hung.
constexpr ULONGLONG kAnswerTimeoutMs = 2000;
constexpr DWORD kLookAgainMs = 50;

std::string userName() {
    wchar_t name[257]{};
    DWORD size = static_cast<DWORD>(std::size(name));
    if (!GetUserNameW(name, &size))
        return {};
    const std::u8string utf8 = std::filesystem::path(name).u8string();
    return {utf8.begin(), utf8.end()};
}

// The key's number itself is stored as the handle: it refers to no object and must not be closed.
HANDLE markOf(const elnuv::FolderCopyKey& key) {
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(key.value));
}

} // namespace

FolderCopy::FolderCopy() {
    std::error_code error;
    key_ = elnuv::folderCopyKey(userName(), std::filesystem::current_path(error));
}

FolderCopy::~FolderCopy() {
    if (mutex_)
        CloseHandle(mutex_);
}

FolderCopy::Start FolderCopy::start() {
    const std::wstring name = L"Local\\El-Nuvareth-" + std::filesystem::path(key_.text()).wstring();
    // The name's existence is what counts, not ownership, so the handle stays open until the
    // destructor.
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex_ || GetLastError() != ERROR_ALREADY_EXISTS)
        return Start::Run;
    // The copy may be starting still: its window comes in a moment.
    const ULONGLONG deadline = GetTickCount64() + kAnswerTimeoutMs;
    for (;;) {
        if (const HWND window = runningCopysWindow()) {
            // This start was the user's: the copy may take the foreground.
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            AllowSetForegroundWindow(pid);
            const ULONGLONG now = GetTickCount64();
            // Finding the window and getting its answer share the 2000 ms: a window found after
            // 1500 ms leaves 500 ms to answer.
            const UINT wait = now < deadline ? static_cast<UINT>(deadline - now) : 1;
            DWORD_PTR answer = 0;
            return SendMessageTimeoutW(window, kShowSettingsMessage, 0, 0, SMTO_ABORTIFHUNG, wait,
                                       &answer)
                       ? Start::HandedOver
                       : Start::Run;
        }
        if (GetTickCount64() >= deadline)
            return Start::Run;
        Sleep(kLookAgainMs);
    }
}

void FolderCopy::markMainWindow(HWND window) const {
    SetPropW(window, kFolderMark, markOf(key_));
    // Also from a start at another integrity level.
    ChangeWindowMessageFilterEx(window, kShowSettingsMessage, MSGFLT_ALLOW, nullptr);
}

HWND FolderCopy::runningCopysWindow() const {
    HWND window = nullptr;
    // Passing the last window resumes the search behind it, so copies from other folders, which
    // share the class, are stepped over.
    while ((window = FindWindowExW(nullptr, window, ELNUV_MAIN_WINDOW_CLASS, nullptr)))
        if (GetPropW(window, kFolderMark) == markOf(key_))
            return window;
    return nullptr;
}
