#pragma once

// The command line of the tests' small Windows programs.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

// The arguments as UTF-16: answer files may lie in folders the ANSI code page
// cannot name.
inline std::vector<std::wstring> probeArguments() {
    int count = 0;
    wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> result(list, list + count);
    LocalFree(list);
    return result;
}
