/*
 * Checks the text of a desktop autostart entry: how the program's path and working folder are
 * written into it, when no entry can be made, and how an entry is judged switched on or off. Small
 * readers written here undo the format's layers in order, first string escapes and then Exec
 * quoting, so the text is compared both literally and by what a desktop would get from it. Outside
 * Windows, desktop-file-validate and a real launch through GLib judge the same text. Paths are fed
 * in as UTF-8 so that the cases mean the same on every platform.
 */
#include "autostart_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace elnuv;
namespace fs = std::filesystem;

namespace {

// Paths from UTF-8 source text, the same on every system.
fs::path u8path(std::string_view s) {
    // A char8_t string is taken as UTF-8 everywhere, whereas Windows would read a plain char
    // string in its own code page.
    return fs::path(std::u8string(s.begin(), s.end()));
}

// The value of `key` in the entry, or nullopt when the line is missing.
std::optional<std::string> valueOf(const std::string& text, const std::string& key) {
    // The leading newline ties the key to the start of a line, so "Name" cannot match inside
    // "GenericName=". The text gets one as well, so that its first line can match.
    const std::string prefix = "\n" + key + "=";
    const auto at = ("\n" + text).find(prefix);
    if (at == std::string::npos)
        return std::nullopt;
    // `at` counts from the added newline, one more than in `text`, hence the minus one. For
    // "Exec=x" the prefix has 6 characters and is found at 0, so the value begins at 5.
    const auto begin = at + prefix.size() - 1;
    // On a last line without a newline find gives npos, and the count is then so large that substr
    // stops at the end of the text.
    return text.substr(begin, text.find('\n', begin) - begin);
}

// Undoes the string escapes of a desktop entry value; nullopt on any escape
// the format does not define.
std::optional<std::string> unescapeString(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash that ends the value escapes
        // nothing and makes it malformed.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Splits an Exec value, string escapes already undone, into the arguments a
// desktop passes to the program: quoted or plain words, "%%" read as '%'.
// Nullopt for anything malformed, including other field codes.
std::optional<std::vector<std::string>> splitExec(const std::string& command) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < command.size()) {
        // Blanks outside quotes separate words, and a run of them adds no empty argument.
        if (command[i] == ' ') {
            ++i;
            continue;
        }
        std::string arg;
        if (command[i] == '"') {
            // Starts after the opening quote and ends at the closing one; running out of text
            // first means the quote was never closed.
            for (++i;; ++i) {
                if (i == command.size())
                    return std::nullopt;
                if (command[i] == '"')
                    break;
                if (command[i] == '\\') {
                    // Within quotes a backslash may stand only before a double quote, backquote,
                    // dollar sign or backslash. The step forward makes the line below add that
                    // character without its backslash.
                    if (++i == command.size() ||
                        std::string("\"`$\\").find(command[i]) == std::string::npos)
                        return std::nullopt;
                }
                arg += command[i];
            }
            ++i;
            // A closing quote has to end the word, so "a"b is refused rather than joined.
            if (i < command.size() && command[i] != ' ')
                return std::nullopt;
        } else {
            while (i < command.size() && command[i] != ' ')
                arg += command[i++];
        }
        std::string expanded;
        for (size_t k = 0; k < arg.size(); ++k) {
            // The increment moves to the second character of the pair, so "100%%" gives "100%",
            // while "%u" and a lone '%' at the end are refused.
            if (arg[k] == '%' && (++k == arg.size() || arg[k] != '%'))
                return std::nullopt;
            expanded += arg[k];
        }
        args.push_back(expanded);
    }
    return args;
}

#ifndef _WIN32
// What a shell command prints, and its exit status (-1: not started).
std::string outputOf(const std::string& command, int& status) {
    std::string output;
    status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        // pclose reports in waitpid's form, where exit code 1 is 256 on Linux, so callers compare
        // the status with 0 alone.
        status = pclose(pipe);
    }
    return output;
}

// Runs desktop-file-validate on the text; its complaints, or empty when the
// entry passed without a word.
std::string validatorComplaints(const std::string& text) {
    std::random_device seed;
    const auto dir = fs::temp_directory_path() / ("elnuv-entry-" + std::to_string(seed()));
    fs::create_directories(dir);
    const auto file = dir / kAutostartEntryName;
    // The temporary stream is closed at the end of this statement, so the validator reads the
    // complete text.
    std::ofstream(file, std::ios::binary) << text;
    int status = 0;
    std::string output = outputOf("desktop-file-validate '" + file.string() + "' 2>&1", status);
    // A tool that fails without a message would otherwise look like a pass, since callers treat
    // empty output as success. If the tool is missing, the shell's own complaint arrives through
    // 2>&1.
    if (status != 0 && output.empty())
        output = "desktop-file-validate failed to run (status " + std::to_string(status) + ")";
    fs::remove_all(dir);
    return output;
}
#endif

} // namespace

TEST(AutostartEntry, ExecQuotesAnyPathIntoExactlyThatProgram) {
    struct Case {
        const char* path;
        const char* exec; // as written in the file
    };
    const Case cases[] = {
        {"/usr/bin/el-nuvareth", R"("/usr/bin/el-nuvareth")"},
        {"/opt/El Nuvareth/el-nuvareth", R"("/opt/El Nuvareth/el-nuvareth")"},
        {R"(/opt/say "hi"/x)", R"("/opt/say \\"hi\\"/x")"},
        {"/opt/$HOME/x", R"("/opt/\\$HOME/x")"},
        {"/opt/`reboot`/x", R"("/opt/\\`reboot\\`/x")"},
        // GLib would look for a program named with "%%": a shell runs it.
        {"/opt/100%/%u/x", R"(sh -c "exec \\"\\$0\\"" "/opt/100%%/%%u/x")"},
        {"/opt/a;rm -rf ~ &/x", R"("/opt/a;rm -rf ~ &/x")"},
        {R"(/opt/back\slash/x)", R"("/opt/back\\\\slash/x")"},
        {R"(/opt/end\"/x)", R"("/opt/end\\\\\\"/x")"},
        {R"(/opt/trail\/x)", R"("/opt/trail\\\\/x")"},
        {"/opt/it's/x", R"("/opt/it's/x")"},
        {"/opt/a=b/x", R"("/opt/a=b/x")"},
        {"/opt/ذكر الله/el-nuvareth", R"("/opt/ذكر الله/el-nuvareth")"},
        {"/opt/ \" ` $ % \\ ' ; ( ) * ? # < > | ~/x",
         R"(sh -c "exec \\"\\$0\\"" "/opt/ \\" \\` \\$ %% \\\\ ' ; ( ) * ? # < > | ~/x")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto text = autostartEntryText(u8path(c.path), u8path("/home/u"));
        ASSERT_TRUE(text);
        const auto exec = valueOf(*text, "Exec");
        ASSERT_TRUE(exec);
        EXPECT_EQ(*exec, c.exec);

        // The layers come off in the reverse order of writing: string escapes first, then quotes
        // and percent signs.
        const auto command = unescapeString(*exec);
        ASSERT_TRUE(command);
        const auto args = splitExec(*command);
        ASSERT_TRUE(args);
        std::vector<std::string> expected{c.path};
        // For a path with a percent sign the shell receives the path as its $0 and replaces itself
        // with that program, so three arguments come before the path. Any other path is the sole
        // argument.
        if (std::string_view(c.path).find('%') != std::string_view::npos)
            expected.insert(expected.begin(), {"sh", "-c", "exec \"$0\""});
        EXPECT_EQ(*args, expected);
#ifndef _WIN32
        EXPECT_EQ(validatorComplaints(*text), "");
#endif
    }
}

#ifndef _WIN32
// GLib refuses an entry whose program it cannot find before it expands the
// field codes, so each character the quoting handles is tried on a real
// program, which writes the path it was started as.
TEST(AutostartEntry, GLibLoadsAndStartsExactlyThatProgram) {
    std::random_device seed;
    const auto root = fs::temp_directory_path() / ("elnuv-glib-" + std::to_string(seed()));
    fs::create_directories(root);
    // Each folder name carries characters that the quoting, the field codes or a shell could
    // misread, with a plain one for comparison.
    const char* const folders[] = {
        "plain", "with blank", "say \"hi\"",         "$HOME",    "`true`",
        "100%",  "%u %f %%",   "back\\slash",        "trail\\",  "it's",
        "a=b",   "50%=half",   "a;b&c|d<e>f(g)*?#~", "ذكر الله", "ends in blank ",
    };
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const fs::path folder = root / u8path(name);
        fs::create_directories(folder);
        const fs::path program = folder / "el-nuvareth";
        // The script writes to a side file and renames it, so the marker appears with its full
        // content. The stream closes with this statement, before the launch, as Linux refuses to
        // execute a file still open for writing.
        std::ofstream(program) << "#!/bin/sh\n"
                                  "printf '%s' \"$0\" >\"$ELNUV_MARKER.tmp\" && "
                                  "mv \"$ELNUV_MARKER.tmp\" \"$ELNUV_MARKER\"\n";
        // A file made by ofstream is not executable, and GLib passes over a program it cannot
        // execute.
        fs::permissions(program, fs::perms(0755));
        const auto text = autostartEntryText(program, root);
        ASSERT_TRUE(text);
        const fs::path entry = root / kAutostartEntryName;
        const fs::path marker = root / "started";
        std::ofstream(entry, std::ios::binary) << *text;
        // A marker left by the previous folder would otherwise pass for a start of this program.
        fs::remove(marker);

        int status = 0;
        // The two macros are string literals that join their neighbours at compile time. The entry
        // and marker lie directly in root, outside the oddly named folders, so single quotes are
        // enough for the shell.
        const std::string output = outputOf("ELNUV_MARKER='" + marker.string() +
                                                "' " ELNUV_TEST_PYTHON " " ELNUV_GLIB_LAUNCH " '" +
                                                entry.string() + "' '" + marker.string() + "' 2>&1",
                                            status);
        EXPECT_EQ(status, 0) << output;
        // The script prints its path without a newline, so the comparison is exact, down to a
        // blank at the end of a folder's name.
        EXPECT_EQ(output, program.string()) << *text;
    }
    fs::remove_all(root);
}
#endif

TEST(AutostartEntry, CommentNamesNoIntervalAndIsInEveryLanguage) {
    // The wait between lines is the user's choice: the entry cannot know it.
    const auto text = autostartEntryText("/usr/bin/el-nuvareth", "/tmp");
    ASSERT_TRUE(text);
    // Newlines at both ends make this match the whole line, so added words would fail it too.
    EXPECT_NE(text->find("\nComment=A line of remembrance on the screen from time to time\n"),
              std::string::npos);
    // From the translations: Arabic, and as many others as they hold.
    EXPECT_NE(text->find("\nComment[ar]=تذكير بالأذكار من حين لآخر\n"), std::string::npos);
    EXPECT_NE(text->find("\nComment[ur]="), std::string::npos);
    EXPECT_EQ(text->find("minute"), std::string::npos);
}

TEST(AutostartEntry, PathIsAPlainEscapedString) {
    struct Case {
        const char* folder;
        const char* written; // nullptr: no Path line
    };
    // Path takes no quotes and no doubled percent signs, just string escapes. A blank at the end
    // is written as \s, where a reader might trim a bare one. A folder that cannot be written
    // leaves out the Path line, but the entry is still made.
    const Case cases[] = {
        {"/home/u/my phrases", "/home/u/my phrases"},
        {R"(/home/u/a\b)", R"(/home/u/a\\b)"},
        {"/home/u/\"$`%';", "/home/u/\"$`%';"},
        {"/home/u/ends in blank ", R"(/home/u/ends in blank\s)"},
        {"/home/u/ذكر", "/home/u/ذكر"},
        {"/home/u/new\nline", nullptr},
        {"/home/u/\x7F", nullptr},
    // Not UTF-8: a Windows path, being UTF-16, cannot hold it.
#ifndef _WIN32
        {"/home/u/\xC3(", nullptr},
#endif
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto text = autostartEntryText("/usr/bin/el-nuvareth", u8path(c.folder));
        ASSERT_TRUE(text);
        const auto path = valueOf(*text, "Path");
        if (!c.written) {
            EXPECT_FALSE(path);
            continue;
        }
        EXPECT_EQ(path, c.written);
        // Undoing the escapes must give back the very folder, which shows that nothing was lost or
        // added in writing it.
        EXPECT_EQ(unescapeString(*path), c.folder);
#ifndef _WIN32
        EXPECT_EQ(validatorComplaints(*text), "");
#endif
    }
}

TEST(AutostartEntry, NoEntryForAnExecutableItCannotNameExactly) {
    // Unlike an unusable folder, an unusable program leaves no entry at all. That covers an empty
    // or relative path, control characters such as newline, tab and escape, and bytes that are not
    // UTF-8.
    const char* const paths[] = {
        "",
        "el-nuvareth",
        "bin/el-nuvareth",
        "/opt/new\nline/x",
        "/opt/tab\there/x",
        "/opt/\x1B[31m/x",
#ifndef _WIN32
        "/opt/\xFF/x", // not UTF-8
#endif
    };
    for (const char* path : paths)
        EXPECT_FALSE(autostartEntryText(u8path(path), "/home/u")) << path;
}

// Which variable counts is xdgBaseFolder's; here only what is added to it.
TEST(AutostartEntry, UserFolderIsAutostartInTheConfigFolder) {
    // A config folder that is given is used as it is; with none, ".config" under the home folder
    // takes its place.
    EXPECT_EQ(userAutostartFolder("/cfg", "/home/u"), fs::path("/cfg/autostart"));
    EXPECT_EQ(userAutostartFolder(nullptr, "/home/u"), fs::path("/home/u/.config/autostart"));
    EXPECT_EQ(userAutostartFolder(nullptr, nullptr), fs::path()) << "never a relative folder";
}

TEST(AutostartEntry, SwitchedOffAsDesktopsReadIt) {
    struct Case {
        const char* what;
        const char* text;
        bool enabled;
    };
    // An entry counts as on unless a key in the [Desktop Entry] group plainly switches it off, so
    // nonsense such as "maybe" leaves it on. Hidden and the GNOME key are judged separately and
    // either can switch it off, while among copies of one key the last decides. Case, blanks
    // around the equals sign and CR LF endings make no difference, but the key must match whole.
    const Case cases[] = {
        {"plain entry", "[Desktop Entry]\nExec=x\n", true},
        {"no text at all", "", true},
        {"Hidden=true", "[Desktop Entry]\nExec=x\nHidden=true\n", false},
        {"Hidden=false", "[Desktop Entry]\nHidden=false\n", true},
        {"Hidden=1", "[Desktop Entry]\nHidden=1\n", false},
        {"Hidden=True, as KDE reads it", "[Desktop Entry]\nHidden=True\n", false},
        {"Hidden with nonsense", "[Desktop Entry]\nHidden=maybe\n", true},
        {"GNOME switch off", "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"GNOME switch on", "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", true},
        {"GNOME switch 0", "[Desktop Entry]\nX-GNOME-Autostart-enabled=0\n", false},
        {"blanks around =", "[Desktop Entry]\nHidden = true \n", false},
        {"indented key", "[Desktop Entry]\n  Hidden=true\n", false},
        {"blanks around = (GNOME)", "[Desktop Entry]\nX-GNOME-Autostart-enabled\t=\tfalse\n",
         false},
        {"CR LF", "[Desktop Entry]\r\nExec=x\r\nHidden=true\r\n", false},
        {"CR LF, last line unended", "[Desktop Entry]\r\nHidden=true", false},
        {"CR LF, switched on", "[Desktop Entry]\r\nX-GNOME-Autostart-enabled=true\r\n", true},
        {"comment", "[Desktop Entry]\n#Hidden=true\n", true},
        {"indented comment", "[Desktop Entry]\n  # Hidden=true\n", true},
        {"in another group", "[Desktop Entry]\nExec=x\n[Desktop Action off]\nHidden=true\n", true},
        {"before any group", "Hidden=true\n[Desktop Entry]\nExec=x\n", true},
        {"group back again", "[Desktop Action a]\nExec=y\n[Desktop Entry]\nHidden=true\n", false},
        {"localised key", "[Desktop Entry]\nHidden[de]=true\n", true},
        {"longer key", "[Desktop Entry]\nHiddenness=true\nX-GNOME-Autostart-enabled-x=false\n",
         true},
        {"value not a key", "[Desktop Entry]\nName=Hidden=true\n", true},
        {"later copy wins, off", "[Desktop Entry]\nHidden=false\nHidden=true\n", false},
        {"later copy wins, on", "[Desktop Entry]\nHidden=true\nHidden=false\n", true},
        {"one switch off is enough",
         "[Desktop Entry]\nHidden=false\nX-GNOME-Autostart-enabled=false\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autostartEntryEnabled(c.text), c.enabled) << c.what;

    // Ties the writers to the reader: the entry made for a program must read as on, and the one
    // made to disable it as off.
    EXPECT_TRUE(autostartEntryEnabled(*autostartEntryText("/usr/bin/el-nuvareth", "/home/u")));
    EXPECT_FALSE(autostartEntryEnabled(disabledAutostartEntryText()));
#ifndef _WIN32
    EXPECT_EQ(validatorComplaints(disabledAutostartEntryText()), "");
#endif
}
