/*
 * Ties the live settings to one sound player: the cue object plays through it on demand, and
 * prepareSounds() hands it both chosen files beforehand.
 */
#include "cycle_settings.h"

#include <utility>

namespace elnuv {

// The cue callback captures this, so the object must stay at its address while cues can play.
CycleSettings::CycleSettings(SettingsState& settings, std::unique_ptr<SoundPlayer> player)
    : settings_(settings), player_(std::move(player)),
      cues_(settings, [this](const std::u16string& file) { player_->play(file); }),
      choices_(settings) {}

void CycleSettings::prepareSounds() {
    player_->prepare(settings_.inSound());
    player_->prepare(settings_.outSound());
}

void CycleSettings::onWaitWhileFullScreenChanged(std::function<void()> changed) {
    waitChanges_ = settings_.subscribe([changed = std::move(changed)](SettingsState::Setting what) {
        if (what == SettingsState::Setting::WaitWhileFullScreen)
            changed();
    });
}

} // namespace elnuv
