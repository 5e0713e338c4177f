/*
 * Wraps ShellExecuteW's "open" verb.
 */
#include "shell_open.h"

#include <shellapi.h>

bool openWithShell(HWND owner, const std::wstring& target, int show) {
    const HINSTANCE result = ShellExecuteW(owner, L"open", target.c_str(), nullptr, nullptr, show);
    // Values up to 32 are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
