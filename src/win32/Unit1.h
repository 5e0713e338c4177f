#pragma once

#include "gdi_object.h"
#include "reminder_list.h"
#include "tray_menu.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>
#include <optional>

class TForm3;

// The hidden main window: never shown. It owns the tray icon and its menu,
// holds the reminder lines, and its size while maximized is the frame the
// bubble is placed against.
class TForm1 {
public:
    // Adds the tray icon, then loads thekr.txt; when that is missing, says so
    // in a message box (the tray's Exit still works meanwhile).
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle = nullptr;
    NOTIFYICONDATAW TrayIcon1{};
    HMENU PopupMenu1 = nullptr;
    std::optional<elnuv::ReminderList> Lines;

    // The menu's items' ids: its commands (elnuv::kTrayMenu), counted from 1.
    enum MenuItem : UINT { Exit1 = 1, GoNexy1, SettingsAbout1 };
    static UINT menuItemOf(elnuv::TrayCommand command) { return static_cast<UINT>(command) + 1; }

    // False when thekr.txt could not be read; the program then ends.
    bool Loaded() const { return Lines.has_value(); }

    // The screen frame: the outer size of this window maximized on the
    // primary monitor, read afresh at every use.
    int Width() const;
    int Height() const;

    void FormCreate();
    void FormShow();
    void TrayIcon1Click();
    void Exit1Click();
    void GoNexy1Click();
    void SettingsAbout1Click();

    // The tray's mouse or keyboard event, as Windows reports it (the low
    // word of the tray's callback message's lParam), and where the icon is.
    void TrayMouse(UINT message, POINT anchor = {});
    // The tray's picture, at the size asked for at the tray's DPI.
    HICON TrayIconImage() const { return icon_.get(); }
    // Runs the handler of a menu item.
    void MenuChosen(UINT item);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AddTrayIcon();
    void RemoveTrayIcon();
    void ShowPopupMenu(POINT at);
    RECT MaximizedFrame() const;

    HINSTANCE instance_;
    OwnedIcon icon_;
    bool trayIconAdded_ = false;
    int trayRetries_ = 0;
    bool ignoreNextUp_ = false; // the release that ends a double click
    UINT taskbarCreated_ = 0;
    // The settings window, once opened; it lives as long as this window.
    std::unique_ptr<TForm3> settingsWindow_;
};

extern TForm1* Form1;

// The tray icon's menu, in the user's language and its direction.
HMENU makeTrayMenu();
