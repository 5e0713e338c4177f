/*
 * Hands the cycle's cues and choices to the bubble before the settings are loaded and the sounds
 * prepared.
 */
#include "program_wiring.h"

#include <utility>

namespace elnuv {

// cycle_ is built from settings_, so settings_ must stay declared first.
ProgramWiring::ProgramWiring(std::unique_ptr<StartupSwitch> registration,
                             std::unique_ptr<SoundPlayer> player)
    : settings_(std::move(registration)), cycle_(settings_, std::move(player)) {}

bool ProgramWiring::build(ProgramWindows& windows) {
    ReminderList* lines = windows.makeMainWindow();
    if (!lines)
        return false;
    windows.makeBubble(*lines, cycle_.cues(), cycle_.choices());
    // Keeps a reference to windows, which must outlive its use.
    cycle_.onWaitWhileFullScreenChanged([&windows] { windows.fullScreenWaitChanged(); });
    settings_.load();
    cycle_.prepareSounds();
    return true;
}

} // namespace elnuv
