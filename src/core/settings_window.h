#pragma once

#include "cue.h"
#include "settings_state.h"
#include "window_placement.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// What the settings window's controls show.
struct SettingsView {
    std::u16string inSound;
    std::u16string outSound;
    bool muted = false;
    bool startWithSystem = false;
    int everyMinutes = kDefaultEveryMinutes;
    bool waitWhileFullScreen = true;
    // The sound names can be edited while sounds are on; the browse buttons
    // stay enabled, as a file can still be chosen while muted.
    bool namesEnabled = true;
    friend bool operator==(const SettingsView&, const SettingsView&) = default;
};

// The settings window's behaviour, whichever face draws it: what its controls
// show and what becomes of what the user does there. The controls edit the
// live settings as the user goes and follow them, also where the program
// changes them; closing the window saves them. A face maps its controls to
// this and draws.
class SettingsWindow {
public:
    // Puts a view in the controls; called after each change. The face shows
    // view() itself once its controls are connected.
    using Show = std::function<void(const SettingsView&)>;
    // Asks the user for a sound file: its full path, or nothing when cancelled.
    using Browse = std::function<std::optional<std::u16string>()>;

    SettingsWindow(SettingsState& settings, Show show);
    SettingsWindow(const SettingsWindow&) = delete;
    SettingsWindow& operator=(const SettingsWindow&) = delete;

    SettingsView view() const;

    void editSound(Cue which, const std::u16string& name);
    // The working folder is kept whatever the file dialog does: settings.dat
    // and relative sound names are looked up there. A cancelled dialog, or an
    // empty answer, changes nothing.
    void browseSound(Cue which, const Browse& ask);
    void setMuted(bool on);
    void setStartWithSystem(bool on);
    void setWaitWhileFullScreen(bool on);
    // Live, like the sounds: the next wait takes it.
    void setMinutes(int minutes);
    // A number as it is being typed: one out of range yet (an empty box, a 0)
    // changes nothing. A face shows view() again when the box loses the focus.
    void typeMinutes(std::u16string_view text);

    // Closing saves, every time, and the window is hidden, never destroyed.
    // What to tell the user when the save was refused (one of texts::), or
    // nullptr.
    [[nodiscard]] const char16_t* close();

    // Where the window goes as it is shown: centred on `area` the first time
    // (the face's choice: the whole desktop, or the work area of the monitor
    // the user is at), its top-left corner kept on it; nothing later
    // (wherever the user left it).
    std::optional<ScreenRect> placeAsShown(ScreenRect area, int width, int height);

    // The file the reminder lines come from, as "Edit the phrases…" opens it;
    // a save there shows at the next line.
    static std::filesystem::path phrasesFile();

private:
    SettingsState& settings_;
    Show show_;
    SettingsState::Subscription following_;
    bool shownBefore_ = false;
};

} // namespace elnuv
