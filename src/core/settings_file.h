#pragma once

#include "atomic_file.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// The minutes between two lines: the wait after a line has left.
inline constexpr int kDefaultEveryMinutes = 5;
inline constexpr int kMinEveryMinutes = 1;
inline constexpr int kMaxEveryMinutes = 120;

// The minutes between lines as written in settings.dat or typed in a
// settings window: digits only (no blank, no sign), within range; nothing
// for anything else.
std::optional<int> parseEveryMinutes(std::u16string_view text);

// The settings kept in settings.dat: the sounds, and how the lines come.
struct SoundSettings {
    std::u16string inSound = u"playin.wav";
    std::u16string outSound = u"playoff.wav";
    bool muted = false;
    int everyMinutes = kDefaultEveryMinutes;
    // A line that falls due by itself waits while a full-screen window is active.
    bool waitWhileFullScreen = true;

    bool operator==(const SoundSettings&) const = default;
};

// settings.dat holds three lines, written with CR LF: the in-sound name, the
// out-sound name and "1" when muted, "0" when not. It is read by the
// text-mode rules; a missing line reads as empty.
// Two optional lines may follow: the minutes between lines (ASCII digits,
// 1 to 120; anything else means 5) and "0" when lines need not wait for a
// full-screen window (anything else means they wait). While both are at their
// defaults only the three lines are written, so the file stays what it always
// was; the fifth is written only with the fourth before it. Readers that know
// three lines read such a file as before.
//
// How the names are stored:
//  - CodePage: always Windows-1256, as the file has always been; characters
//    the code page lacks are written as a best fit or '?'. Read the same way.
//  - Utf8WhenNeeded: Windows-1256 while both names fit it, so such a file
//    stays byte for byte what it always was; otherwise the whole file is
//    UTF-8. Read by detectTextEncoding, the rule thekr.txt is read by.
enum class SettingsEncoding { CodePage, Utf8WhenNeeded };

// What the program writes: file names are Unicode on every system and must
// come back as they were (a sound in a folder named in Cyrillic or Turkish,
// an Arabic user name on an English Windows).
SettingsEncoding nativeSettingsEncoding();

// More than the lines can need (file names are at most a few KiB each): a huge
// file is read only this far, and a line cut off by the limit is dropped.
inline constexpr size_t kSettingsReadLimit = 16 * 1024;

// Nothing when the file is missing or is anything but a regular file (a FIFO,
// a device, a folder, a broken link), so that the caller keeps its defaults.
std::optional<SoundSettings>
readSoundSettings(const std::filesystem::path& file,
                  SettingsEncoding encoding = nativeSettingsEncoding());
SoundSettings parseSoundSettings(std::string_view rawBytes,
                                 SettingsEncoding encoding = nativeSettingsEncoding());

std::string formatSoundSettings(const SoundSettings& settings,
                                SettingsEncoding encoding = nativeSettingsEncoding());

// Replaces the file atomically (see writeFileAtomically: a link is kept and
// the file it points to replaced, unless another user made it; permissions
// are kept). Not written when it is not a regular file, when this user may
// not write it, when the folder cannot be written, or when any step fails.
WriteResult writeSoundSettings(const std::filesystem::path& file, const SoundSettings& settings,
                               SettingsEncoding encoding = nativeSettingsEncoding());

} // namespace elnuv
