// Reads other programs' windows for the end-to-end tests under Wine
// (tests/e2e-windows), and writes what it finds as JSON (UTF-8) into a file:
// a Wine program's output through a pipe can hang.
//
//   ui_probe windows <answer>        every top-level window with its children
//   ui_probe metrics <answer>        the work area, and the frame of a
//                                    maximized ordinary window
//   ui_probe shortcut <lnk> <answer> a shortcut's target, folder and icon
//   ui_probe close <hwnd>            the title bar's close button (SC_CLOSE)
//
// Hwnds are written and read as decimal numbers.

#include "probe_arguments.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Another program's window may be busy for a while (the bubble's slide keeps
// its thread for about half a second).
constexpr UINT kAnswerTimeoutMs = 3000;

std::string utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::string json(const std::wstring& text) {
    std::string out = "\"";
    for (unsigned char c : utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string number(unsigned long long n) {
    return std::to_string(n);
}

std::string handle(HWND w) {
    return number(reinterpret_cast<uintptr_t>(w));
}

HWND toHandle(const std::wstring& text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text)));
}

std::string rect(const RECT& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%ld,%ld,%ld,%ld]", static_cast<long>(r.left),
                  static_cast<long>(r.top), static_cast<long>(r.right - r.left),
                  static_cast<long>(r.bottom - r.top));
    return buf;
}

std::wstring className(HWND w) {
    wchar_t name[256] = {};
    GetClassNameW(w, name, 256);
    return name;
}

// WM_GETTEXT: GetWindowTextW does not ask a control of another process.
std::wstring text(HWND w) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                             &length))
        return {};
    std::wstring buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &copied))
        return {};
    buffer.resize(copied);
    return buffer;
}

std::wstring processImage(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!QueryFullProcessImageNameW(process, 0, path, &size))
        path[0] = 0;
    CloseHandle(process);
    return path;
}

// A control's place in its top-level window's client area.
RECT clientRect(HWND control, HWND top) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct Walk {
    HWND top = nullptr;
    HWND focus = nullptr;
    std::string out;
};

BOOL CALLBACK addChild(HWND w, LPARAM param) {
    auto& walk = *reinterpret_cast<Walk*>(param);
    const std::wstring cls = className(w);
    std::string check = "null";
    if (_wcsicmp(cls.c_str(), L"Button") == 0) {
        DWORD_PTR state = 0;
        if (SendMessageTimeoutW(w, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &state))
            check = number(state);
    }
    if (!walk.out.empty())
        walk.out += ",";
    walk.out += "{\"hwnd\":" + handle(w) + ",\"parent\":" + handle(GetParent(w)) +
                ",\"id\":" + number(static_cast<unsigned>(GetDlgCtrlID(w))) +
                ",\"class\":" + json(cls) + ",\"text\":" + json(text(w)) +
                ",\"rect\":" + rect(clientRect(w, walk.top)) +
                ",\"visible\":" + (IsWindowVisible(w) ? "true" : "false") +
                ",\"enabled\":" + (IsWindowEnabled(w) ? "true" : "false") +
                ",\"style\":" + number(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE))) +
                ",\"exstyle\":" + number(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE))) +
                ",\"check\":" + check + ",\"focus\":" + (w == walk.focus ? "true" : "false") + "}";
    return TRUE;
}

BOOL CALLBACK addTop(HWND w, LPARAM param) {
    auto& out = *reinterpret_cast<std::string*>(param);
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(w, &pid);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);

    Walk walk;
    walk.top = w;
    walk.focus = info.hwndFocus;
    // EnumChildWindows goes depth first in z-order, which is the tab order.
    EnumChildWindows(w, addChild, reinterpret_cast<LPARAM>(&walk));

    RECT outer{}, client{};
    GetWindowRect(w, &outer);
    GetClientRect(w, &client);
    MapWindowPoints(w, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    if (!out.empty())
        out += ",\n";
    // The caption as the system keeps it: the window may be busy (a slide).
    // Windows without one may still answer (a tooltip gives its tip).
    wchar_t caption[512] = {};
    GetWindowTextW(w, caption, 512);
    const std::wstring title = caption[0] ? std::wstring(caption) : text(w);
    out += "{\"hwnd\":" + handle(w) + ",\"class\":" + json(className(w)) +
           ",\"text\":" + json(title) + ",\"rect\":" + rect(outer) + ",\"client\":" + rect(client) +
           ",\"visible\":" + (IsWindowVisible(w) ? "true" : "false") +
           ",\"enabled\":" + (IsWindowEnabled(w) ? "true" : "false") +
           ",\"style\":" + number(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE))) +
           ",\"exstyle\":" + number(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE))) +
           ",\"owner\":" + handle(GetWindow(w, GW_OWNER)) + ",\"pid\":" + number(pid) +
           ",\"exe\":" + json(processImage(pid)) + ",\"focus\":" + handle(info.hwndFocus) +
           ",\"active\":" + handle(info.hwndActive) +
           ",\"foreground\":" + (GetForegroundWindow() == w ? "true" : "false") +
           ",\"children\":[" + walk.out + "]}";
    return TRUE;
}

bool writeAnswer(const std::wstring& file, const std::string& content) {
    // Written whole and then renamed, so the tests never read half an answer.
    const std::wstring part = file + L".part";
    {
        std::ofstream out(part.c_str(), std::ios::binary);
        out << content;
        if (!out)
            return false;
    }
    return MoveFileExW(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

int metrics(const std::wstring& answer) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A maximized window's frame lies just beyond the work area, this thick.
    RECT frame{};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return writeAnswer(answer, "{\"work_area\":" + rect(work) +
                                   ",\"frame\":" + std::to_string(-frame.left) + "}\n")
               ? 0
               : 3;
}

int shortcut(const std::wstring& lnk, const std::wstring& answer) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 3;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IShellLinkW), reinterpret_cast<void**>(&link))))
        return 3;
    IPersistFile* file = nullptr;
    int result = 3;
    if (SUCCEEDED(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
        wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {}, icon[MAX_PATH] = {},
                args[MAX_PATH] = {};
        int iconIndex = 0;
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        link->GetIconLocation(icon, MAX_PATH, &iconIndex);
        link->GetArguments(args, MAX_PATH);
        result = writeAnswer(answer, "{\"target\":" + json(target) + ",\"folder\":" + json(folder) +
                                         ",\"icon\":" + json(icon) +
                                         ",\"icon_index\":" + std::to_string(iconIndex) +
                                         ",\"arguments\":" + json(args) + "}\n")
                     ? 0
                     : 3;
    }
    if (file)
        file->Release();
    link->Release();
    CoUninitialize();
    return result;
}

} // namespace

int main() {
    const auto args = probeArguments();
    if (args.size() == 3 && args[1] == L"windows") {
        std::string out;
        EnumWindows(addTop, reinterpret_cast<LPARAM>(&out));
        return writeAnswer(args[2], "[" + out + "]\n") ? 0 : 3;
    }
    if (args.size() == 3 && args[1] == L"metrics")
        return metrics(args[2]);
    if (args.size() == 4 && args[1] == L"shortcut")
        return shortcut(args[2], args[3]);
    if (args.size() == 3 && args[1] == L"close")
        return PostMessageW(toHandle(args[2]), WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 3;
    std::fprintf(stderr, "ui_probe: unknown command\n");
    return 2;
}
