#pragma once

// Helpers the Windows tests share: folders of their own, and the probe
// program started from somewhere else.

#include "executable_path.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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

// Handles this thread's messages until `done` holds or `seconds` have passed;
// whether it holds. Another program that reads this thread's windows waits
// for the answers meanwhile. Timers are left alone: the tests tick by hand.
inline bool pumpUntil(const std::function<bool()>& done, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const auto handle = [](UINT first, UINT last) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, first, last, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT & ~QS_TIMER);
        handle(0, WM_TIMER - 1);
        handle(WM_TIMER + 1, 0xFFFFFFFF);
    }
    return true;
}

// A program started in `folder`, ended if still running when dropped.
class RunningProgram {
public:
    RunningProgram(const fs::path& program, const std::wstring& arguments, const fs::path& folder) {
        std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.c_str(), &startup, &process_))
            CloseHandle(process_.hThread);
    }
    ~RunningProgram() {
        if (!process_.hProcess)
            return;
        if (running())
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    bool running() const {
        return started() && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
    }
    // Its exit code once it has ended, handling this thread's messages
    // meanwhile; -1 when it did not start or end in time.
    int finish(int seconds = 20) {
        if (!started() || !pumpUntil([this] { return !running(); }, seconds))
            return -1;
        DWORD code = static_cast<DWORD>(-1);
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    PROCESS_INFORMATION process_{};
};

inline std::string readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string utf8Of(const std::wstring& text) {
    std::string out(static_cast<size_t>(text.size()) * 3, '\0');
    out.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

inline std::wstring handleArgument(HWND window) {
    return std::to_wstring(reinterpret_cast<uintptr_t>(window));
}

// The objects of a flat JSON list the probe wrote, each as its text.
inline std::vector<std::string> jsonObjects(const std::string& list) {
    std::vector<std::string> objects;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t start = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' && depth++ == 0) {
            start = i;
        } else if (c == '}' && --depth == 0) {
            objects.push_back(list.substr(start, i - start + 1));
        }
    }
    return objects;
}

// A field of one of those objects as written: a number's digits, a string
// with its quotes (and escapes), "null".
inline std::string jsonField(const std::string& object, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    size_t at = object.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    size_t end = at;
    if (at < object.size() && object[at] == '"') {
        for (++end; end < object.size() && object[end] != '"'; ++end)
            if (object[end] == '\\')
                ++end;
        return object.substr(at, end - at + 1);
    }
    while (end < object.size() && object[end] != ',' && object[end] != '}')
        ++end;
    return object.substr(at, end - at);
}

// A JSON string as the probe writes a text without quotes or controls.
inline std::string jsonText(const std::wstring& text) {
    std::string quoted(1, '"');
    quoted += utf8Of(text);
    quoted += '"';
    return quoted;
}

} // namespace elnuv::wintest
