#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "error_box.h"
#include "folder_copy_windows.h"
#include "main_window_class.h"
#include "program_texts.h"
#include "resource_ids.h"
#include "translations.h"
#include "tray_icon_image.h"
#include "tray_menu.h"
#include "wide.h"
#include "window_object.h"

#include <cwchar>

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t kClassName[] = ELNUV_MAIN_WINDOW_CLASS;
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTrayId = 1;
constexpr UINT_PTR kTrayRetryTimer = 1;
constexpr UINT kTrayRetryMs = 2000;
constexpr int kTrayRetries = 60; // two minutes
// Still no notification area after this many (10 s): the user is told once.
constexpr int kNoTrayRetries = 5;

void registerClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc); // a second window of the class finds it registered
}

const wchar_t* tr(const char16_t* source) {
    return translated(L"TForm1", wide(source));
}

// With no notification area there is no toast either: a box, owned by no
// window, so that it blocks none.
void tellNoTray() {
    MessageBoxW(nullptr, tr(elnuv::texts::kNoTray), tr(elnuv::texts::kProgramName),
                MB_ICONINFORMATION | MB_OK | messageBoxReading());
}

} // namespace

HMENU makeTrayMenu() {
    const HMENU menu = CreatePopupMenu();
    for (const elnuv::TrayMenuItem& entry : elnuv::kTrayMenu) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        item.fType = MFT_STRING | menuItemOrder();
        item.wID = TForm1::menuItemOf(entry.command);
        item.dwTypeData = const_cast<wchar_t*>(tr(entry.text));
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
    }
    return menu;
}

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
    registerClass(instance, &TForm1::WindowProc);
    // At 0,0 on the primary monitor, like the window it stands for; never shown.
    Handle = CreateWindowExW(0, kClassName, L"Form1", WS_OVERLAPPEDWINDOW, 0, 0, 341, 124, nullptr,
                             nullptr, instance, this);
    if (!Handle)
        return;
    // A shell started again (Explorer restarting) asks for the icons anew.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    ChangeWindowMessageFilterEx(Handle, taskbarCreated_, MSGFLT_ALLOW, nullptr);

    PopupMenu1 = makeTrayMenu();

    AddTrayIcon();
    FormCreate();
}

TForm1::~TForm1() {
    // The windows this one owns go first.
    Form3 = nullptr;
    settingsWindow_.reset();
    RemoveTrayIcon();
    if (PopupMenu1)
        DestroyMenu(PopupMenu1);
    if (Handle)
        DestroyWindow(Handle);
}

void TForm1::AddTrayIcon() {
    if (!icon_)
        icon_.reset(loadTrayIcon(instance_, GetDpiForWindow(Handle)));
    TrayIcon1 = {};
    TrayIcon1.cbSize = sizeof TrayIcon1;
    TrayIcon1.hWnd = Handle;
    TrayIcon1.uID = kTrayId;
    TrayIcon1.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIcon1.uCallbackMessage = kTrayMessage;
    TrayIcon1.hIcon = icon_.get();
    wcsncpy(TrayIcon1.szTip, tr(elnuv::texts::kProgramName), std::size(TrayIcon1.szTip) - 1);
    // A busy shell may time out yet add the icon all the same: then it is
    // there to be modified.
    trayIconAdded_ = Shell_NotifyIconW(NIM_ADD, &TrayIcon1) != FALSE ||
                     Shell_NotifyIconW(NIM_MODIFY, &TrayIcon1) != FALSE;
    // At logon the shell may not take icons yet: ask again a little later,
    // for a while; a shell that starts afresh says so with TaskbarCreated.
    if (trayIconAdded_) {
        // Keyboard selection (NIN_KEYSELECT) and the context menu from the
        // keyboard (WM_CONTEXTMENU, at the icon) reach the window too.
        TrayIcon1.uVersion = NOTIFYICON_VERSION_4;
        Shell_NotifyIconW(NIM_SETVERSION, &TrayIcon1);
        KillTimer(Handle, kTrayRetryTimer);
        trayRetries_ = 0;
    } else if (trayRetries_ < kTrayRetries) {
        SetTimer(Handle, kTrayRetryTimer, kTrayRetryMs, nullptr);
    }
}

void TForm1::RemoveTrayIcon() {
    if (!trayIconAdded_)
        return;
    Shell_NotifyIconW(NIM_DELETE, &TrayIcon1);
    trayIconAdded_ = false;
}

void TForm1::FormCreate() {
    Lines = elnuv::ReminderList::load(elnuv::kPhrasesFile);
    if (Lines)
        return;
    // Owned by no window, so it blocks none: the tray icon still answers
    // while it is up, and its Exit ends the program from here.
    MessageBoxW(nullptr, tr(elnuv::texts::kMissingList), tr(elnuv::texts::kMissingListCaption),
                MB_ICONERROR | MB_OK | messageBoxReading());
}

void TForm1::FormShow() {
    // The bubble shows itself when its first line is in, never before.
    if (Form2)
        Form2->Timer1->setEnabled(true);
}

RECT TForm1::MaximizedFrame() const {
    // A maximized window covers the work area and reaches past it by its
    // frame's thickness on each side.
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(primary, &info);
    RECT frame{};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, GetDpiForWindow(Handle));
    RECT outer = info.rcWork;
    outer.left += frame.left;
    outer.right -= frame.left; // as thick on the right as on the left
    outer.top += frame.left;
    outer.bottom -= frame.left;
    return outer;
}

int TForm1::Width() const {
    const RECT outer = MaximizedFrame();
    return outer.right - outer.left;
}

int TForm1::Height() const {
    const RECT outer = MaximizedFrame();
    return outer.bottom - outer.top;
}

// While the missing-file box is up the bubble and the settings window do
// not exist yet: the menu and the icon then do nothing but Exit.

void TForm1::TrayIcon1Click() {
    if (Form2)
        Form2->RequestNextLine();
}

void TForm1::GoNexy1Click() {
    if (Form2)
        Form2->RequestNextLine();
}

void TForm1::SettingsAbout1Click() {
    if (!Form2 || !Settings)
        return;
    // Built the first time it is opened, owned by this window, so it has no
    // taskbar entry of its own; most users never open it.
    if (!settingsWindow_) {
        settingsWindow_ = std::make_unique<TForm3>(*Settings, Handle);
        Form3 = settingsWindow_.get();
    }
    Form3->Show();
}

void TForm1::Exit1Click() {
    // Ends the program at once, from whatever loop runs now (the missing-file
    // box, a dialog): the settings window is not asked to save.
    RemoveTrayIcon();
    ExitProcess(0);
}

void TForm1::TrayMouse(UINT message, POINT anchor) {
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // Its first release was a click already.
        ignoreNextUp_ = true;
        break;
    case WM_LBUTTONUP:
        if (ignoreNextUp_)
            ignoreNextUp_ = false;
        else
            TrayIcon1Click();
        break;
    case NIN_KEYSELECT: // Enter or the space bar on the icon
        TrayIcon1Click();
        break;
    case WM_CONTEXTMENU: // a right click, or the menu key on the icon
        ShowPopupMenu(anchor);
        break;
    default:
        break;
    }
}

void TForm1::ShowPopupMenu(POINT at) {
    // Without the foreground the menu would not close when clicked elsewhere.
    SetForegroundWindow(Handle);
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON |
                       (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN) |
                       (rightToLeft() ? TPM_LAYOUTRTL : 0);
    const auto chosen =
        static_cast<UINT>(TrackPopupMenuEx(PopupMenu1, flags, at.x, at.y, Handle, nullptr));
    // Lets the menu's loop end for good before anything else comes.
    PostMessageW(Handle, WM_NULL, 0, 0);
    if (chosen)
        MenuChosen(chosen);
}

void TForm1::MenuChosen(UINT item) {
    switch (item) {
    case Exit1:
        Exit1Click();
        break;
    case GoNexy1:
        GoNexy1Click();
        break;
    case SettingsAbout1:
        SettingsAbout1Click();
        break;
    default:
        break;
    }
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject<TForm1>(window, message, lParam);
    if (!self || !self->Handle)
        return DefWindowProcW(window, message, wParam, lParam);
    return guarded([&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTrayMessage) {
        // Version 4: the event below, the icon's id above; where, in wParam.
        TrayMouse(LOWORD(lParam),
                  POINT{static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam))});
        return 0;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        trayIconAdded_ = false; // the old shell took it with it
        trayRetries_ = 0;
        // The new shell's scale may differ: the icon is made again for it.
        icon_.reset();
        AddTrayIcon();
        return 0;
    }
    switch (message) {
    case WM_DPICHANGED:
        // The tray's scale changed: its picture at the new size.
        icon_.reset(loadTrayIcon(instance_, HIWORD(wParam)));
        TrayIcon1.hIcon = icon_.get();
        if (trayIconAdded_)
            Shell_NotifyIconW(NIM_MODIFY, &TrayIcon1);
        return 0;
    case FolderCopy::kShowSettingsMessage:
        // Another start in this folder, which then ended.
        SettingsAbout1Click();
        return 0;
    case WM_ENDSESSION:
        // Logging off or shutting down: the icon goes with the program.
        if (wParam)
            RemoveTrayIcon();
        return 0;
    case WM_TIMER:
        if (wParam == kTrayRetryTimer) {
            KillTimer(Handle, kTrayRetryTimer);
            ++trayRetries_;
            AddTrayIcon();
            if (!trayIconAdded_ && trayRetries_ == kNoTrayRetries)
                tellNoTray();
        }
        return 0;
    case WM_CLOSE:
        Exit1Click();
        return 0;
    default:
        return DefWindowProcW(Handle, message, wParam, lParam);
    }
}
