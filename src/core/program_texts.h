#pragma once

// The texts the program shows, the same in every face.
namespace elnuv::texts {

inline constexpr char16_t kProgramName[] = u"El-Nuvareth"; // also the tray's tooltip

inline constexpr char16_t kMissingListCaption[] = u"Error";
inline constexpr char16_t kMissingList[] =
    u"thekr.txt file is missing. Redownload the package please, or create it.";

// Told, once a run, when closing the settings window did not save them.
inline constexpr char16_t kSettingsLinkRefused[] =
    u"The settings were not saved: settings.dat here is a symbolic link that another user made.";

// Told once, some seconds after the start, when the desktop shows no tray
// icons: the only way left to the program is to start it again.
inline constexpr char16_t kNoTray[] = u"This desktop shows no tray icons. Start El-Nuvareth again "
                                      u"from the applications menu to open its settings.";

// Said when no program opens thekr.txt for "Edit the phrases…"; %1 is its
// full path.
inline constexpr char16_t kPhrasesNotOpenedCaption[] = u"Edit the phrases";
inline constexpr char16_t kPhrasesNotOpened[] =
    u"No program could open the phrases file. Open it in a text editor yourself:\n\n%1";
// The tray menu, top to bottom; a doubled ampersand shows as one.
inline constexpr char16_t kExit[] = u"Exit";
inline constexpr char16_t kGoNext[] = u"Go Next ~ ";
inline constexpr char16_t kSettingsAbout[] = u"Settings && About";

} // namespace elnuv::texts
