#pragma once

#include "settings_cues.h"
#include "settings_state.h"
#include "sound_player.h"

#include <functional>
#include <memory>

namespace elnuv {

// What the bubble's cycle takes from the live settings, saved or not: the
// cues it plays through this system's sound player, its pace and its
// full-screen wait. Made before the bubble, kept as long as it runs.
class CycleSettings {
public:
    // Plays through this system's sound player unless given another.
    explicit CycleSettings(SettingsState& settings,
                           std::unique_ptr<SoundPlayer> player = createSoundPlayer());

    CueSink& cues() { return cues_; }
    const CycleChoices& choices() const { return choices_; }

    // Once the settings are loaded: the sound service gets the chosen cues
    // ready, so that the first is heard whole.
    void prepareSounds();

    // Switching the full-screen wait off lets a held line come at once:
    // `changed` is called whenever that setting changes.
    void onWaitWhileFullScreenChanged(std::function<void()> changed);

private:
    SettingsState& settings_;
    std::unique_ptr<SoundPlayer> player_;
    SettingsCues cues_;
    SettingsCycleChoices choices_;
    SettingsState::Subscription waitChanges_;
};

} // namespace elnuv
