// Reads other programs' windows for the end-to-end tests under Wine
// (tests/e2e-windows), and writes what it finds as JSON (UTF-8) into a file:
// a Wine program's output through a pipe can hang.
//
//   ui_probe windows <answer>        every top-level window with its children
//   ui_probe metrics <answer>        the work area, and the frame of a
//                                    maximized ordinary window
//   ui_probe shortcut <lnk> <answer> a shortcut's target, folder and icon
//   ui_probe close <hwnd>            the title bar's close button (SC_CLOSE)
//   ui_probe accessible <answer> <hwnd>...
//                                    each window's accessible object, as a
//                                    screen reader reads it: role, name and
//                                    default action
//   ui_probe press <hwnd>            that object's default action
//   ui_probe alerts <ready> <last> <answer> [<pid>]
//                                    every alert event from now on, with the
//                                    role and name of the object it is for,
//                                    rewritten after each; <ready> is written
//                                    once listening, and an alert from the
//                                    window <last> ends it; with <pid>, only
//                                    that process's windows are heard (tests
//                                    that share one Wine server)
//
// Hwnds are written and read as decimal numbers.

#include "probe_arguments.h"

#include <windows.h>

#include <objbase.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cwchar>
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
    // A test reading the answer meanwhile holds it open for a moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (MoveFileExW(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        Sleep(10);
    }
    return false;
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

// A reader's view of one accessible object: its role, name and default action.
std::string describe(IAccessible* object, long child) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = child;
    VARIANT role{};
    long roleNumber = 0;
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        roleNumber = role.lVal;
    VariantClear(&role);
    const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        BSTR value = nullptr;
        std::wstring result;
        if (SUCCEEDED((object->*get)(self, &value)) && value)
            result = value;
        SysFreeString(value);
        return result;
    };
    return "\"role\":" + std::to_string(roleNumber) +
           ",\"name\":" + json(text(&IAccessible::get_accName)) +
           ",\"action\":" + json(text(&IAccessible::get_accDefaultAction));
}

IAccessible* accessibleOf(HWND window) {
    IAccessible* object = nullptr;
    // mingw-w64's IID_IAccessible is wrong: the interface's own id.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

int accessible(const std::wstring& answer, const std::vector<std::wstring>& windows) {
    std::string out;
    for (const std::wstring& window : windows) {
        IAccessible* object = accessibleOf(toHandle(window));
        if (!out.empty())
            out += ",";
        out += "{\"hwnd\":" + handle(toHandle(window)) + "," +
               (object ? describe(object, CHILDID_SELF) : "\"role\":0,\"name\":null") + "}";
        if (object)
            object->Release();
    }
    return writeAnswer(answer, "[" + out + "]\n") ? 0 : 3;
}

int press(HWND window) {
    IAccessible* object = accessibleOf(window);
    if (!object)
        return 3;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const HRESULT pressed = object->accDoDefaultAction(self);
    object->Release();
    return SUCCEEDED(pressed) ? 0 : 4;
}

struct AlertLog {
    HWND last = nullptr;
    DWORD process = 0; // 0: every process's alerts
    std::wstring answer;
    std::string events;
    bool done = false;
};
AlertLog* alertLog = nullptr;

void CALLBACK onAlert(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    AlertLog& log = *alertLog;
    DWORD from = 0;
    GetWindowThreadProcessId(window, &from);
    if (log.process && from != log.process)
        return;
    if (log.last && window == log.last) {
        log.done = true;
        PostQuitMessage(0);
        return;
    }
    IAccessible* accessible = nullptr;
    VARIANT which{};
    std::string seen = "\"role\":0,\"name\":null";
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &accessible, &which)) &&
        accessible) {
        seen = describe(accessible, which.vt == VT_I4 ? which.lVal : CHILDID_SELF);
        accessible->Release();
    }
    VariantClear(&which);
    if (!log.events.empty())
        log.events += ",";
    log.events += "{\"hwnd\":" + handle(window) + "," + seen + "}";
    writeAnswer(log.answer, "[" + log.events + "]\n");
}

int alerts(const std::wstring& ready, HWND last, const std::wstring& answer, DWORD process) {
    AlertLog log;
    log.last = last;
    log.process = process;
    log.answer = answer;
    alertLog = &log;
    // Out of context: the events come to this thread's message loop.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
                                               onAlert, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook || !writeAnswer(answer, "[]\n") || !writeAnswer(ready, "{}\n"))
        return 3;
    // A test that never sends its last alert (<last> 0: one that ends the
    // probe itself) is not waited for forever.
    SetTimer(nullptr, 0, 600000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            break;
        DispatchMessageW(&msg);
    }
    UnhookWinEvent(hook);
    return log.done ? 0 : 5;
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
    // Readers' objects come from the other program through COM.
    if (args.size() >= 2 &&
        (args[1] == L"accessible" || args[1] == L"press" || args[1] == L"alerts"))
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (args.size() >= 4 && args[1] == L"accessible")
        return accessible(args[2], {args.begin() + 3, args.end()});
    if (args.size() == 3 && args[1] == L"press")
        return press(toHandle(args[2]));
    if ((args.size() == 5 || args.size() == 6) && args[1] == L"alerts")
        return alerts(
            args[2], toHandle(args[3]), args[4],
            args.size() == 6 ? static_cast<DWORD>(std::wcstoul(args[5].c_str(), nullptr, 10)) : 0);
    std::fprintf(stderr, "ui_probe: unknown command\n");
    return 2;
}
