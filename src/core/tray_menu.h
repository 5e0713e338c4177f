#pragma once

#include "program_texts.h"

namespace elnuv {

// What the tray icon's menu offers.
enum class TrayCommand { Exit, GoNext, SettingsAbout };

struct TrayMenuItem {
    TrayCommand command;
    const char16_t* text; // in English, shown in the user's language (context TForm1)
};

// The tray icon's menu, top to bottom, as each face draws it.
inline constexpr TrayMenuItem kTrayMenu[] = {
    {TrayCommand::Exit, texts::kExit},
    {TrayCommand::GoNext, texts::kGoNext},
    {TrayCommand::SettingsAbout, texts::kSettingsAbout},
};

} // namespace elnuv
