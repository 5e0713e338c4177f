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

private:
    elnuv::SettingsState& settings_;
};

extern TForm3* Form3;

// The live settings, made at start-up before the windows and kept until the
// program ends; the sound cues read them whether or not the window exists.
extern elnuv::SettingsState* Settings;
