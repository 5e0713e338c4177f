#include "autostart_entry.h"

#include "desktop_entry_texts.h"
#include "utf8.h"
#include "xdg_folders.h"

#include <algorithm>
#include <cctype>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

// The path's bytes as UTF-8 (on Windows converted from UTF-16), or nullopt
// when they cannot stand in a desktop entry.
std::optional<std::string> writableUtf8(const fs::path& path) {
    std::u8string u8;
    try {
        u8 = path.u8string();
    } catch (const fs::filesystem_error&) {
        return std::nullopt; // UTF-16 with a lone surrogate, on Windows
    }
    std::string text(u8.begin(), u8.end());
    const bool hasControl = std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
    if (text.empty() || hasControl || !isValidUtf8(text))
        return std::nullopt;
    return text;
}

// Desktop entries undo string escapes first (only "\\" matters for paths; a
// final blank would be trimmed by some readers, so it is written "\s").
std::string escapeString(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    if (!out.empty() && out.back() == ' ')
        out.replace(out.size() - 1, 1, "\\s");
    return out;
}

// The Exec key's own quoting, applied before the string escapes: the whole
// path in double quotes with " ` $ \ backslash-escaped inside, and % doubled
// so that no part of a path reads as a field code.
std::string quoteExecArgument(const std::string& arg) {
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        else if (c == '%')
            out += '%';
        out += c;
    }
    out += '"';
    return out;
}

// The Exec value for the program at `exe`: its path as the one argument,
// quoted. GLib, though, looks for the program named first before it expands
// "%%", and finds no file whose name has "%%" where the path has "%": it
// refuses the whole entry. Such a path goes to a shell that runs its $0, so
// the program named is "sh". (Not env, which takes a path holding "=" for a
// variable to set.)
std::string execLine(const std::string& exe) {
    const std::string quoted = quoteExecArgument(exe);
    if (exe.find('%') == std::string::npos)
        return quoted;
    return "sh -c " + quoteExecArgument("exec \"$0\"") + " " + quoted;
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// GLib takes "true" and "1", KDE also "yes" and "on" in any case: an entry
// counts as switched off when either would read it so.
bool readsTrue(std::string_view v) {
    return equalsIgnoringCase(v, "true") || v == "1" || equalsIgnoringCase(v, "yes") ||
           equalsIgnoringCase(v, "on");
}

bool readsFalse(std::string_view v) {
    return equalsIgnoringCase(v, "false") || v == "0" || equalsIgnoringCase(v, "no") ||
           equalsIgnoringCase(v, "off");
}

} // namespace

bool autostartEntryEnabled(std::string_view text) {
    bool inEntryGroup = false;
    bool hidden = false;
    bool enabled = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntryGroup || equals == std::string_view::npos)
            continue;
        // A later copy of a key replaces the earlier one.
        const auto key = trimmed(line.substr(0, equals));
        const auto value = trimmed(line.substr(equals + 1));
        if (key == "Hidden")
            hidden = readsTrue(value);
        else if (key == "X-GNOME-Autostart-enabled")
            enabled = !readsFalse(value);
    }
    return !hidden && enabled;
}

std::string disabledAutostartEntryText() {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=El-Nuvareth\n"
           "Hidden=true\n";
}

namespace {

// The autostart entry's comment; its translations are the translations'
// (context "DesktopEntry").
constexpr std::string_view kComment = "A line of remembrance on the screen from time to time";

} // namespace

std::optional<std::string> autostartEntryText(const fs::path& executable,
                                              const fs::path& workingFolder) {
    const auto exe = writableUtf8(executable);
    if (!exe || exe->front() != '/')
        return std::nullopt;

    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=El-Nuvareth\n"
                       // No interval: the user chooses it.
                       "Comment=" +
                       std::string(kComment) + "\n";
    // In every language of the translations, as the menu entry is.
    for (const auto& t : desktop_entry_texts::kTexts)
        if (std::string_view(t.english) == kComment)
            text += std::string("Comment[") + t.language + "]=" + t.text + "\n";
    text += "Icon=el-nuvareth\n";
    text += "Exec=" + escapeString(execLine(*exe)) + "\n";
    if (const auto folder = writableUtf8(workingFolder))
        text += "Path=" + escapeString(*folder) + "\n";
    // Started after the panel: the tray icon needs somewhere to live.
    text += "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n"
            "X-GNOME-Autostart-Delay=5\n"
            "X-KDE-autostart-after=panel\n";
    return text;
}

fs::path userAutostartFolder(const char* xdgConfigHome, const char* home) {
    const auto base = xdgBaseFolder(xdgConfigHome, home, ".config");
    return base.empty() ? base : base / "autostart";
}

} // namespace elnuv
