#pragma once

#include "settings_state.h"

#include <windows.h>

// The settings window: shows the live settings and edits them; closing it
// saves them to settings.dat.
class TForm3 {
public:
    TForm3(elnuv::SettingsState& settings, HWND owner);
    ~TForm3();
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;

    HWND Handle = nullptr;

    // Shows the window, or brings it forward when it is open already.
    void Show();
    // Keyboard navigation (Tab, the arrows, Alt+letter) for the window: the
    // message loop offers it each message first; true when it took it.
    bool HandleDialogMessage(MSG& msg);

private:
    elnuv::SettingsState& settings_;
};

extern TForm3* Form3;

// The live settings, made at start-up before the windows and kept until the
// program ends; the sound cues read them whether or not the window exists.
extern elnuv::SettingsState* Settings;
