// The real program, started as a user starts it: it finds its phrases, shows
// a line, and ends with 0; without thekr.txt it says so and ends with 0.

#include "main_window_class.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace elnuv::wintest;

namespace {

// The program running in a process of its own; ended by force if a test
// leaves it running.
class RunningProgram {
public:
    // Failure to start is not thrown but kept in `started_`, so a test must assert `started()`
    // before it waits for anything. `folder` becomes the new process's current folder, apart from
    // where the program itself lies.
    RunningProgram(const fs::path& program, const fs::path& folder) {
        // Quoted because the path may hold blanks. CreateProcessW may write into the command line
        // it is given, hence a string of its own and not a constant.
        std::wstring command = L"\"" + program.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, folder.c_str(), &startup, &process_) != FALSE;
    }
    ~RunningProgram() {
        if (!started_)
            return;
        // A wait of zero only asks whether the process still runs, so one that has ended keeps its
        // own exit code.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    // A copy would close the same two handles a second time.
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return started_; }

    // A top-level window of the program's with this class (a shown one
    // unless `hiddenToo`), or null once the deadline has passed.
    HWND waitForWindow(const wchar_t* className, std::chrono::milliseconds deadline,
                       bool hiddenToo = false) const {
        // The loop looks before it checks the time, so a deadline of 0s still gives exactly one
        // look.
        const auto until = std::chrono::steady_clock::now() + deadline;
        do {
            // The callback captures nothing, so what it needs and what it finds travel through
            // this struct's address. EnumWindows returns only when the walk is over, so a local is
            // enough.
            struct Search {
                DWORD process;
                const wchar_t* className;
                bool hiddenToo;
                HWND found;
            } search{process_.dwProcessId, className, hiddenToo, nullptr};
            EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto& s = *reinterpret_cast<Search*>(data);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    wchar_t name[64] = {};
                    GetClassNameW(window, name, std::size(name));
                    // The owner must match as well as the class: other programs' dialogs share the
                    // class `#32770`.
                    if (owner == s.process && (s.hiddenToo || IsWindowVisible(window)) &&
                        wcscmp(name, s.className) == 0) {
                        s.found = window;
                        // FALSE ends the walk, so the first match is the one kept.
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return search.found;
            Sleep(50);
        } while (std::chrono::steady_clock::now() < until);
        return nullptr;
    }

    // The exit code, or -1 when it has not ended by the deadline.
    int waitForExit(std::chrono::milliseconds deadline) const {
        // A wait that fails gives -1 too, not only one that runs out.
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(deadline.count())) !=
            WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    // Filled by CreateProcessW; its handles are valid only while `started_` is true.
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

std::wstring textOf(HWND window) {
    wchar_t text[512] = {};
    // The message is sent directly because GetWindowTextW cannot read a control in another
    // process. A hung window gives up to 5 s of waiting and then an empty string, as the buffer
    // starts zeroed.
    SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

HWND findChild(HWND parent, const wchar_t* className) {
    return FindWindowExW(parent, nullptr, className, nullptr);
}

using namespace std::chrono_literals;

TEST(Program, StartedElsewhereShowsTheFirstLineAndEndsWithZeroUnsaved) {
    ScratchFolder scratch(L"program");
    const fs::path installed = scratch.path() / L"El-Nuvareth";
    fs::create_directories(installed);
    fs::copy_file(besideTests("el-nuvareth.exe"), installed / L"el-nuvareth.exe");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(installed / "thekr.txt", std::ios::binary) << "first line\nsecond\n";
    const fs::path elsewhere = scratch.path() / L"elsewhere";
    fs::create_directories(elsewhere);

    // Declared after `scratch`, so destroyed before it: the process is dealt with first, then its
    // folder. Starting in `elsewhere`, which has no thekr.txt, shows that the phrases are found
    // beside the program.
    RunningProgram program(installed / L"el-nuvareth.exe", elsewhere);
    ASSERT_TRUE(program.started());
    const HWND bubble = program.waitForWindow(L"ElNuvarethBubble", 20s);
    ASSERT_TRUE(bubble) << "no bubble came";
    const HWND memo = findChild(bubble, L"Edit");
    ASSERT_TRUE(memo);
    EXPECT_EQ(textOf(memo), L"first line");

    // Closing the main window is the menu's Exit.
    const HWND main = program.waitForWindow(ELNUV_MAIN_WINDOW_CLASS, 0s, true);
    ASSERT_TRUE(main);
    // Posted, not sent: the test goes on at once and the wait below measures the ending.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(10s), 0);
    // Both folders are checked, since a file written by relative path would land in the current
    // one.
    EXPECT_FALSE(fs::exists(installed / "settings.dat"));
    EXPECT_FALSE(fs::exists(elsewhere / "settings.dat"));
}

TEST(Program, WithoutThekrTxtSaysSoAndEndsWithZero) {
    ScratchFolder scratch(L"program-missing");
    fs::copy_file(besideTests("el-nuvareth.exe"), scratch.path() / L"el-nuvareth.exe");

    RunningProgram program(scratch.path() / L"el-nuvareth.exe", scratch.path());
    ASSERT_TRUE(program.started());
    const HWND box = program.waitForWindow(L"#32770", 20s); // a message box
    ASSERT_TRUE(box) << "no message box came";
    EXPECT_EQ(textOf(box), L"Error");
    const HWND text = GetDlgItem(box, 0xFFFF); // the box's text
    ASSERT_TRUE(text);
    EXPECT_EQ(textOf(text),
              L"thekr.txt file is missing. Redownload the package please, or create it.");
    // One look, hidden windows included, while the box is still open.
    EXPECT_FALSE(program.waitForWindow(L"ElNuvarethBubble", 0s, true));

    // The same message a press of OK sends to the dialog; the program can end only after the box
    // closes.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.waitForExit(10s), 0);
}

} // namespace
