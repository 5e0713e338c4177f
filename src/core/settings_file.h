#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// The sound settings kept in settings.dat.
struct SoundSettings {
    std::u16string inSound = u"playin.wav";
    std::u16string outSound = u"playoff.wav";
    bool muted = false;

    bool operator==(const SoundSettings&) const = default;
};

// settings.dat holds three lines, written with CR LF: the in-sound name, the
// out-sound name (both Windows-1256) and "1" when muted, "0" when not. It is
// read by the text-mode rules; a missing line reads as empty.

// Nothing when the file cannot be opened, so that the caller keeps its defaults.
std::optional<SoundSettings> readSoundSettings(const std::filesystem::path& file);
SoundSettings parseSoundSettings(std::string_view rawBytes);

// Characters the code page lacks come back as a best fit or '?'.
std::string formatSoundSettings(const SoundSettings& settings);

// Replaces the file atomically, keeping its permissions. False, with nothing
// written, when the file is read-only (by its permission bits, whoever we run
// as), the folder cannot be written, or any step fails.
bool writeSoundSettings(const std::filesystem::path& file, const SoundSettings& settings);

} // namespace elnuv
