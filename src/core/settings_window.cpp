/*
 * Connects a settings window to the live settings without keeping values of its own. An edit goes
 * to the matching setter of SettingsState, whose notification comes back through the subscription
 * and hands a fresh view to show_. Changes made elsewhere arrive the same way, and nothing reaches
 * the disk until close().
 */
#include "settings_window.h"

#include "current_folder.h"
#include "reminder_list.h"

#include <utility>

namespace elnuv {

SettingsWindow::SettingsWindow(SettingsState& settings, Show show)
    : settings_(settings), show_(std::move(show)) {
    // The live settings were read at start-up (start-with-system, then
    // settings.dat): the window only shows them, and reading the file again
    // would undo edits not saved yet.
    following_ = settings_.subscribe([this](SettingsState::Setting) { show_(view()); });
}

SettingsView SettingsWindow::view() const {
    return {settings_.inSound(),         settings_.outSound(),     settings_.muted(),
            settings_.startWithSystem(), settings_.everyMinutes(), settings_.waitWhileFullScreen(),
            settings_.namesEnabled()};
}

void SettingsWindow::editSound(Cue which, const std::u16string& name) {
    if (which == Cue::In)
        settings_.setInSound(name);
    else
        settings_.setOutSound(name);
}

void SettingsWindow::browseSound(Cue which, const Browse& ask) {
    std::optional<std::u16string> chosen;
    {
        // The inner block ends this object's life before editSound runs, so listeners are called
        // after it is gone.
        const CurrentFolderKept kept;
        chosen = ask();
    }
    if (chosen && !chosen->empty())
        editSound(which, *chosen);
}

void SettingsWindow::setMuted(bool on) {
    settings_.setMuted(on);
}

void SettingsWindow::setStartWithSystem(bool on) {
    settings_.setStartWithSystem(on);
}

void SettingsWindow::setWaitWhileFullScreen(bool on) {
    settings_.setWaitWhileFullScreen(on);
}

void SettingsWindow::setMinutes(int minutes) {
    settings_.setEveryMinutes(minutes);
}

void SettingsWindow::typeMinutes(std::u16string_view text) {
    // Text that does not parse changes nothing: "12" sets 12, while "", "0" or "121" keeps the
    // last value instead of being clamped.
    if (const auto minutes = parseEveryMinutes(text))
        settings_.setEveryMinutes(*minutes);
}

const char16_t* SettingsWindow::close() {
    return settings_.save();
}

std::optional<ScreenRect> SettingsWindow::placeAsShown(ScreenRect desktop, int width, int height) {
    // exchange returns the old flag, so only the first call gives a place.
    if (std::exchange(shownBefore_, true))
        return std::nullopt;
    return centredOnDesktop(desktop, width, height);
}

std::filesystem::path SettingsWindow::phrasesFile() {
    std::error_code error;
    // With the error argument a failure gives an empty path instead of an exception.
    return std::filesystem::absolute(kPhrasesFile, error);
}

} // namespace elnuv
