// The settings window's part: what the program calls to build the window.
#include "Unit3.h"
#include "settings_window_part.h"

extern "C" Q_DECL_EXPORT TForm3* elnuv_new_settings_window(elnuv::SettingsState& settings,
                                                           QWidget* owner) {
    return new TForm3(settings, owner);
}

// Of the type the program calls it as.
[[maybe_unused]] constexpr NewSettingsWindow kEntry = elnuv_new_settings_window;
