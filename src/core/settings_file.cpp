#include "settings_file.h"

#include "atomic_file.h"
#include "cp1256.h"
#include "text_mode.h"

#include <algorithm>
#include <vector>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

// A line break or Ctrl-Z inside a name would move the lines after it on the
// next reading, so they are stored as the code page's default character.
std::string nameLine(std::u16string_view name) {
    std::string bytes = utf16ToCp1256(name);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1A'; },
        '?');
    return bytes;
}

bool isReadOnly(const fs::path& file) {
    // The permission bits, not access(): root may write anything, but the
    // user's "read-only" must hold for root too.
    std::error_code ec;
    const auto status = fs::status(file, ec);
    return fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

std::optional<SoundSettings> readSoundSettings(const fs::path& file) {
    std::string bytes;
    if (!readFileBytes(file, bytes))
        return std::nullopt;
    return parseSoundSettings(bytes);
}

SoundSettings parseSoundSettings(std::string_view rawBytes) {
    const std::vector<std::string> lines = readTextLines(rawBytes);
    const auto line = [&](size_t index) -> std::string_view {
        return index < lines.size() ? std::string_view(lines[index]) : std::string_view();
    };
    return {cp1256ToUtf16(line(0)), cp1256ToUtf16(line(1)), line(2) == "1"};
}

std::string formatSoundSettings(const SoundSettings& settings) {
    return nameLine(settings.inSound) + "\r\n" + nameLine(settings.outSound) + "\r\n" +
           (settings.muted ? "1" : "0") + "\r\n";
}

bool writeSoundSettings(const fs::path& file, const SoundSettings& settings) {
    if (isReadOnly(file))
        return false;
    return writeFileAtomically(file, formatSoundSettings(settings));
}

} // namespace elnuv
