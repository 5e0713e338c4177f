#pragma once

#include "gdi_object.h"
#include "settings_state.h"
#include "settings_window.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class SettingsLogo;

// The settings window on Windows' own controls; what it does is
// elnuv::SettingsWindow's.
class TForm3 {
public:
    TForm3(elnuv::SettingsState& settings, HWND owner);
    ~TForm3();
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;

    HWND Handle = nullptr;

    // The controls, children of the window itself; a group box only frames
    // the controls that lie on it.
    HWND GroupBox1 = nullptr; // "Sounds"
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Edit1 = nullptr; // the in-sound
    HWND Edit2 = nullptr; // the out-sound
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND CheckBox2 = nullptr; // mute
    HWND GroupBox2 = nullptr; // "Miscellaneous"
    HWND CheckBox1 = nullptr; // start with the system
    HWND Label5 = nullptr;
    HWND SpinEdit1 = nullptr;    // the minutes between lines: the edit...
    HWND SpinButtons1 = nullptr; // ...and its up-down arrows
    HWND Label6 = nullptr;
    HWND CheckBox3 = nullptr; // wait while full screen or Do Not Disturb
    HWND Button3 = nullptr;   // opens thekr.txt in the user's editor
    HWND GroupBox3 = nullptr; // "Help && About"
    HWND Image1 = nullptr;    // the logo
    HWND Label3 = nullptr;    // the web-site address
    HWND Label4 = nullptr;    // "Updates?"
    HWND Label3Tip = nullptr; // the whole address, where Label3 shows it shortened

    // The file dialog; replaceable so that tests need no person to answer it.
    // Returns the chosen file's full path, or nothing when cancelled.
    std::function<std::optional<std::wstring>(HWND owner)> Open;
    // Hands a file to the shell to open; false when nothing could.
    std::function<bool(HWND owner, const std::wstring& file)> OpenDocument;

    // Shows the window, or brings it forward when it is open already.
    void Show();
    // Keyboard navigation (Tab, the arrows, Alt+letter) for the window: the
    // message loop offers it each message first; true when it took it.
    bool HandleDialogMessage(MSG& msg);

    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void SpinEdit1Change();
    void Edit1Change();
    void Edit2Change();
    void Label3Click();
    void Image1Click();
    void Label3MouseEnter();
    void Label3MouseLeave();
    void Label4MouseEnter();
    void Label4MouseLeave();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK pointerProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(HWND control, WORD code);
    // A link's colour follows the mouse in and out.
    void hover(HWND link, bool on);
    LRESULT colourLink(HDC dc, HWND label);
    void drawLogo(const DRAWITEMSTRUCT& item);
    void drawAddress(const DRAWITEMSTRUCT& item);
    // Building the window (settings_window_build.cpp): the window, then its
    // controls, made, given their fonts and placed.
    void createWindow(HWND owner);
    void createControls();
    int captionWidth(HWND control) const;
    void makeFonts();
    // Places the controls and sizes the window for its DPI and the captions
    // of the user's language; moved where Windows suggests, when it does.
    void layOut(const RECT* suggested);
    void resizeClient(SIZE client, const RECT* suggested);
    void showView(const elnuv::SettingsView& view);
    void showMinutes(int minutes);
    void browse(elnuv::Cue which);
    void openAddress(const char* utf8Address);

    HWND owner_;
    std::optional<elnuv::SettingsWindow> behaviour_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    GdiObject<HFONT> font_;
    GdiObject<HFONT> linkFont_;
    bool label3Hot_ = false;
    bool label4Hot_ = false;
    std::unique_ptr<SettingsLogo> logo_;
};

extern TForm3* Form3;

// The live settings, made at start-up before the windows and kept until the
// program ends; the sound cues read them whether or not the window exists.
extern elnuv::SettingsState* Settings;
