#pragma once

#include "cycle_settings.h"
#include "settings_state.h"
#include "sound_player.h"
#include "startup_registration.h"

#include <memory>

class TForm1;
class TForm2;

// The program's windows and live settings, built and connected as the
// program runs them; the widget tests build them the same way.
class Program {
public:
    Program(std::unique_ptr<elnuv::StartupRegistration> registration,
            std::unique_ptr<elnuv::SoundPlayer> player);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // In the current folder: the main window with the tray icon and the
    // lines, then the bubble, then the live settings (start-with-system, then
    // settings.dat). False, once the user was told, when thekr.txt cannot be
    // read: nothing more is built then. The settings window is built the
    // first time it is opened.
    bool build();

    elnuv::SettingsState& settings() { return settings_; }

private:
    // The live settings, outside every window: the sound cues read them
    // whether or not the settings window exists.
    elnuv::SettingsState settings_;
    elnuv::CycleSettings cycle_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};
