#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// The file name desktops look for in their autostart folders.
inline constexpr const char* kAutostartEntryName = "El-Nuvareth.desktop";

// The text of the XDG autostart entry that starts `executable` in
// `workingFolder`. The executable's path is quoted so that the desktop runs
// exactly that file whatever characters its folders hold; one holding '%' is
// started through sh, as GLib refuses such a path as the program itself.
//
// A desktop entry is line-based UTF-8 text, so a path that is not UTF-8 or
// holds a control character (a newline, say) cannot be written faithfully:
// such an executable path, or one that is not absolute, gives nullopt (no
// entry at all rather than one that starts something else); such a working
// folder is left out, and the start-up folder rule finds the data instead.
std::optional<std::string> autostartEntryText(const std::filesystem::path& executable,
                                              const std::filesystem::path& workingFolder);

// Whether a desktop would start an autostart entry with this text: not when
// its [Desktop Entry] group says Hidden=true or X-GNOME-Autostart-enabled=false
// (how desktops let the user switch an entry off without deleting it). Keys in
// other groups, localised keys and comments do not count; blanks around "=",
// CR LF line ends and a later copy of a key are read as desktops read them.
bool autostartEntryEnabled(std::string_view text);

// An entry that switches off one of the same name in the machine's autostart
// folder, for the user whose folder holds it.
std::string disabledAutostartEntryText();

// The user's own autostart folder: "autostart" in the XDG config folder (see
// xdgBaseFolder), or empty when that is unknown.
std::filesystem::path userAutostartFolder(const char* xdgConfigHome, const char* home);

} // namespace elnuv
