#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Asks for a sound file, in the user's language: its full path, or nothing
// when cancelled. The typed file need not exist.
std::optional<std::wstring> askForWaveFile(HWND owner);
