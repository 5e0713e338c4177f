#include "settings_file.h"

#include "atomic_file.h"
#include "cp1256.h"
#include "regular_file.h"
#include "text_mode.h"
#include "utf8.h"

#include <algorithm>
#include <vector>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

// A line break or Ctrl-Z inside a name would move the lines after it on the
// next reading, so they are stored as '?'.
std::u16string oneLine(std::u16string_view name) {
    std::u16string line(name);
    std::replace_if(
        line.begin(), line.end(), [](char16_t c) { return c == u'\r' || c == u'\n' || c == 0x1A; },
        u'?');
    return line;
}

template <typename Encode> std::string fileText(const SoundSettings& settings, Encode encode) {
    std::string text = encode(oneLine(settings.inSound)) + "\r\n" +
                       encode(oneLine(settings.outSound)) + "\r\n" + (settings.muted ? "1" : "0") +
                       "\r\n";
    // The optional lines only when they say something: the defaults keep the
    // file byte for byte as it always was.
    const bool fifth = !settings.waitWhileFullScreen;
    if (fifth || settings.everyMinutes != kDefaultEveryMinutes)
        text += std::to_string(settings.everyMinutes) + "\r\n";
    if (fifth)
        text += "0\r\n";
    return text;
}

bool fitsCodePage(std::u16string_view name) {
    const std::u16string line = oneLine(name);
    return cp1256ToUtf16(utf16ToCp1256(line)) == line;
}

} // namespace

SettingsEncoding nativeSettingsEncoding() {
    return SettingsEncoding::Utf8WhenNeeded;
}

std::optional<int> parseEveryMinutes(std::u16string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int minutes = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        minutes = minutes * 10 + (c - u'0');
    }
    if (minutes < kMinEveryMinutes || minutes > kMaxEveryMinutes)
        return std::nullopt;
    return minutes;
}

std::optional<SoundSettings> readSoundSettings(const fs::path& file, SettingsEncoding encoding) {
    auto bytes = readRegularFile(file, kSettingsReadLimit + 1);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() > kSettingsReadLimit) {
        bytes->resize(kSettingsReadLimit);
        // The last line is cut off unless a Ctrl-Z ended the data before it.
        if (bytes->find('\x1A') == std::string::npos)
            bytes->resize(bytes->rfind('\n') + 1); // npos + 1: no whole line at all
    }
    return parseSoundSettings(*bytes, encoding);
}

SoundSettings parseSoundSettings(std::string_view rawBytes, SettingsEncoding encoding) {
    std::vector<std::string> lines = readTextLines(rawBytes);
    bool utf8 = false;
    if (encoding == SettingsEncoding::Utf8WhenNeeded) {
        std::string text;
        for (const auto& line : lines)
            text.append(line).push_back('\n');
        utf8 = detectTextEncoding(text) == TextEncoding::Utf8;
    }
    if (utf8 && !lines.empty() && lines[0].starts_with(kUtf8ByteOrderMark))
        lines[0].erase(0, kUtf8ByteOrderMark.size());

    const auto text = [&](size_t index) {
        const std::string_view line = index < lines.size() ? lines[index] : std::string_view();
        return utf8 ? utf8ToUtf16(line) : cp1256ToUtf16(line);
    };
    SoundSettings settings{text(0), text(1), lines.size() > 2 && lines[2] == "1"};
    if (lines.size() > 3)
        settings.everyMinutes = parseEveryMinutes(text(3)).value_or(kDefaultEveryMinutes);
    // Only an explicit "0" turns the waiting off.
    settings.waitWhileFullScreen = !(lines.size() > 4 && lines[4] == "0");
    return settings;
}

std::string formatSoundSettings(const SoundSettings& settings, SettingsEncoding encoding) {
    std::string codePage = fileText(settings, utf16ToCp1256);
    if (encoding == SettingsEncoding::CodePage)
        return codePage;
    // The code page is kept while it reads back as written: both names fit it,
    // and its bytes do not pass for UTF-8 (as a few pairs of Arabic letters do).
    if (fitsCodePage(settings.inSound) && fitsCodePage(settings.outSound) &&
        detectTextEncoding(codePage) == TextEncoding::Cp1256)
        return codePage;
    std::string utf8 = fileText(settings, utf16ToUtf8);
    // A name that itself begins with U+FEFF would be read as the mark.
    if (utf8.starts_with(kUtf8ByteOrderMark))
        utf8.insert(0, kUtf8ByteOrderMark);
    return utf8;
}

WriteResult writeSoundSettings(const fs::path& file, const SoundSettings& settings,
                               SettingsEncoding encoding) {
    return writeFileAtomically(file, formatSoundSettings(settings, encoding));
}

} // namespace elnuv
