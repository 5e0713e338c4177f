#pragma once

class QWidget;
class TForm3;

namespace elnuv {
class SettingsState;
}

// Most people never open the settings window, and a program's own code stays
// in memory all day once it is run: the window, its logo and what only it
// calls are a part of their own (el-nuvareth-settings.so), loaded the first
// time the window is opened. It is looked for in <program folder>/../lib/
// el-nuvareth/parts, where it is installed, then beside the program (a build).
//
// Keeps the part that is there now, at start-up, for openSettingsWindowPart:
// the one installed with the running program, even after an update.
void holdSettingsWindowPart();

// Builds the window, owned by owner, for the live settings; nullptr, after
// telling the user why, when the part cannot be loaded.
TForm3* openSettingsWindowPart(elnuv::SettingsState& settings, QWidget* owner);

// The function the part exports, under that name.
using NewSettingsWindow = TForm3* (*)(elnuv::SettingsState& settings, QWidget* owner);
inline constexpr char kNewSettingsWindow[] = "elnuv_new_settings_window";
inline constexpr char kSettingsWindowPart[] = "el-nuvareth-settings.so";
