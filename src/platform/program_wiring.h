#pragma once

#include "cycle_settings.h"
#include "reminder_list.h"
#include "settings_state.h"
#include "sound_player.h"
#include "startup_switch.h"

#include <memory>

namespace elnuv {

// The windows as a face makes them.
class ProgramWindows {
public:
    virtual ~ProgramWindows() = default;
    // The main window, which holds the tray icon and reads thekr.txt: its
    // lines, or nullptr when they could not be read (the user was told).
    virtual ReminderList* makeMainWindow() = 0;
    // The bubble, showing the lines with these cues, pace and full-screen wait.
    virtual void makeBubble(ReminderList& lines, CueSink& cues, const CycleChoices& choices) = 0;
    // Switching the full-screen wait off lets a held line come at once.
    virtual void fullScreenWaitChanged() = 0;
};

// The program's live settings and the order its windows are built and
// connected in, the same in each face; the widget tests build them so too.
class ProgramWiring {
public:
    ProgramWiring(std::unique_ptr<StartupSwitch> registration, std::unique_ptr<SoundPlayer> player);

    // In the current folder: the main window with the tray icon and the
    // lines, then the bubble, then the live settings (start-with-system, then
    // settings.dat). False when thekr.txt cannot be read: nothing more is
    // built then. The settings window is built the first time it is opened.
    bool build(ProgramWindows& windows);

    // Outside every window: the sound cues read them whether or not the
    // settings window exists.
    SettingsState& settings() { return settings_; }

private:
    SettingsState settings_;
    CycleSettings cycle_;
};

} // namespace elnuv
