#pragma once

#include "cue.h"
#include "display_cycle.h"
#include "settings_state.h"

#include <functional>
#include <string>
#include <utility>

namespace elnuv {

// Plays each cue's file as the live settings name it at that moment, saved or
// not, and nothing while sounds are muted.
class SettingsCues : public CueSink {
public:
    using Play = std::function<void(const std::u16string& file)>;

    SettingsCues(const SettingsState& settings, Play play)
        : settings_(settings), play_(std::move(play)) {}

    void play(Cue cue) override {
        if (const auto file = settings_.soundFor(cue))
            play_(*file);
    }

private:
    const SettingsState& settings_;
    Play play_;
};

// The cycle's pace and its full-screen wait as the live settings have them
// at that moment, saved or not.
class SettingsCycleChoices : public CycleChoices {
public:
    explicit SettingsCycleChoices(const SettingsState& settings) : settings_(settings) {}

    int everyMinutes() const override { return settings_.everyMinutes(); }
    bool waitWhileFullScreen() const override { return settings_.waitWhileFullScreen(); }

private:
    const SettingsState& settings_;
};

} // namespace elnuv
