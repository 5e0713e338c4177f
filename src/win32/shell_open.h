#pragma once

#include <windows.h>

#include <string>

// Hands a file or an address to the shell, to open as the user chose
// (Notepad for .txt files unless they chose another; their browser for an
// address); false when nothing could.
bool openWithShell(HWND owner, const std::wstring& target, int show = SW_SHOWNORMAL);
