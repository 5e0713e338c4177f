#pragma once

// Helpers the Windows tests share: folders of their own, and the probe
// program started from somewhere else.

#include "executable_path.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace elnuv::wintest {

namespace fs = std::filesystem;

// A fresh folder under the temp folder, removed with its contents at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name)
        : path_(fs::temp_directory_path() /
                (L"elnuv-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Files built beside the test programs.
inline fs::path besideTests(const char* name) {
    return runningExecutablePath().parent_path() / name;
}

// Copies the probe program to `target` (its folders are made).
inline void placeProbe(const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::copy_file(besideTests("windows_probe.exe"), target, fs::copy_options::overwrite_existing);
}

// Starts `program` with `arguments` in `folder` and waits for it: its exit
// code, or -1 when it could not be started or did not finish.
inline int runProgram(const fs::path& program, const std::wstring& arguments,
                      const fs::path& folder) {
    std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

inline std::string readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace elnuv::wintest
