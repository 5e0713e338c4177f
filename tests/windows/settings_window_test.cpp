// The settings window on real controls, read back as a user's tools would
// see them. Needs a display (Wine draws windows on X).

#include "Unit3.h"
#include "com_scope.h"
#include "digits.h"
#include "made_up_screen.h"
#include "settings_design.h"
#include "test_support.h"
#include "translation.h"
#include "translations.h"
#include "web_addresses.h"
#include "wide.h"
#include "window_text.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace design = elnuv::design::TForm3;

// A widget's place in the design the window is built from (Unit3.ui).
const design::Widget& widget(const char* name) {
    // Linear search by exact, case-sensitive name. A name that matches nothing falls through to
    // the failure below.
    for (const design::Widget& w : design::kWidgets)
        if (std::strcmp(w.name, name) == 0)
            return w;
    // ADD_FAILURE marks the test as failed but lets it run on, so a valid reference still has to
    // be returned; the first widget stands in, and the comparisons after it may fail as well.
    ADD_FAILURE() << name << " is not in the design";
    return design::kWidgets[0];
}

using elnuv::wintest::ScratchFolder;

// Each wide character is cut down to one char, so only ASCII comes through intact. That is enough
// for the messages printed beside a failed check; don't compare translated text through it.
std::string narrowText(const std::wstring& text) {
    return {text.begin(), text.end()};
}

std::wstring currentFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

// BST_CHECKED alone counts as true; an unchecked box and one in the indeterminate state both give
// false.
bool checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Where a control lies in another window's client area.
RECT rectIn(HWND control, HWND reference) {
    RECT r{};
    GetWindowRect(control, &r);
    // Passing 2 points makes MapWindowPoints treat them as the corners of one rectangle. When the
    // reference window is laid out right to left, it then swaps left and right so that left stays
    // the smaller, which the Arabic checks need for IntersectRect to work.
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string show(const RECT& r) {
    // The rectangle is given by its edges but printed as a corner and a size: {10, 20, 110, 45}
    // becomes "10,20 100x25". Comparing these strings makes a failed check show both places in
    // full.
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Handles whatever is queued (paints, posted notifications).
void pump() {
    // The null window takes messages for every window of this thread, and PeekMessageW returns at
    // once when the queue is empty, so this can't hang as GetMessageW could. Messages go straight
    // to their windows and not through HandleDialogMessage, so dialog keys such as Esc have to be
    // tested by calling that directly.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The window in another language for the length of a test.
class InLanguage {
public:
    // Create this before the form that should speak the language: the tests build a new TForm3
    // after it. The destructor goes back to English, not to whatever was set before, so two of
    // these must not be nested.
    explicit InLanguage(const wchar_t* tag) { useLanguage(tag); }
    ~InLanguage() { useLanguage(L"en"); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// The Arabic of one of this window's English texts, from the table itself.
std::wstring arabicOf(const wchar_t* english) {
    // wchar_t and char16_t are both 16 bits wide on Windows, so the casts only change the type.
    // The result is copied by length, since a string view need not end in a null.
    const std::u16string_view text =
        elnuv::translate(elnuv::catalogueFor(elnuv::translationCatalogues(), u"ar"), u"TForm3",
                         reinterpret_cast<const char16_t*>(english));
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// A settings window on default settings, its own working folder and a hidden
// owner, as the program has them.
class SettingsWindowTest : public ::testing::Test {
protected:
    // The initialisers run in the order the members are declared: the scratch folder is made, then
    // the old working folder is noted, before the body changes it. The working folder has to be
    // set before the form is built, so that the files the window uses are the ones in folder_,
    // where settingsFile() looks.
    SettingsWindowTest()
        : folder_(L"settings-window-" + std::to_wstring(++count_)),
          previousFolder_(currentFolder()) {
        SetCurrentDirectoryW(folder_.path().c_str());
        // Without WS_VISIBLE the owner is never drawn. It must exist before form_ is filled, since
        // the form takes the handle; that is why form_ is an optional and not built in the
        // initialiser list.
        owner_ = CreateWindowExW(0, L"STATIC", L"Form1", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
        form_.emplace(state_, owner_);
    }
    ~SettingsWindowTest() override {
        // The form goes before its owner, because destroying an owner window also destroys the
        // windows it owns, under the form's feet. The working folder is put back last, so that the
        // scratch folder is no longer the process's current one when folder_ is destroyed; Windows
        // does not remove a folder that is in use that way.
        form_.reset();
        DestroyWindow(owner_);
        SetCurrentDirectoryW(previousFolder_.c_str());
    }

    // Presses a button or check box as a click would.
    void click(HWND control) {
        // BM_CLICK is handled before SendMessageW returns, so a modal box opened by the click
        // keeps this call from returning until the box is closed. pump() then delivers what the
        // click left in the queue.
        SendMessageW(control, BM_CLICK, 0, 0);
        pump();
    }

    TForm3& form() { return *form_; }
    fs::path settingsFile() const { return folder_.path() / "settings.dat"; }

    // Shared by all tests of the fixture and counted up before use, so each test in a run gets a
    // folder name of its own: settings-window-1, settings-window-2 and so on.
    static inline int count_ = 0;
    ScratchFolder folder_;
    std::wstring previousFolder_;
    elnuv::SettingsState state_;
    HWND owner_ = nullptr;
    std::optional<TForm3> form_;
};

TEST_F(SettingsWindowTest, DesignCaptionsPlacesAndStates) {
    TForm3& f = form();
    ASSERT_NE(f.Handle, nullptr);
    EXPECT_EQ(windowText(f.Handle), L"Settings  | It will auto save when you click ---~>");
    EXPECT_FALSE(IsWindowVisible(f.Handle));
    // A tool window with a close button only, owned so it has no taskbar button.
    const LONG_PTR style = GetWindowLongPtrW(f.Handle, GWL_STYLE);
    EXPECT_TRUE(GetWindowLongPtrW(f.Handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(GetWindow(f.Handle, GW_OWNER), owner_);
    RECT client{};
    GetClientRect(f.Handle, &client);
    EXPECT_EQ(show(client), show({0, 0, design::kClientWidth, design::kClientHeight}));

    struct Control {
        const char* name;
        HWND control;
        HWND group; // positions are from its top-left; the window's when null
        const wchar_t* text;
        // A caption may grow to the right, where the font needs more room.
        bool grows = false;
    };
    // Kept in a named variable because the Label3 row of the table points into it with c_str(); it
    // has to outlive the loop over the controls.
    const std::wstring address = [] {
        const std::string a = elnuv::kWebSiteAddress;
        return std::wstring(a.begin(), a.end());
    }();
    const Control controls[] = {
        {"GroupBox1", f.GroupBox1, nullptr, L"Sounds"},
        {"Label1", f.Label1, f.GroupBox1, L"Poping IN", true},
        {"Label2", f.Label2, f.GroupBox1, L"Poping OUT", true},
        {"Edit1", f.Edit1, f.GroupBox1, L"playin.wav"},
        {"Edit2", f.Edit2, f.GroupBox1, L"playoff.wav"},
        {"Button1", f.Button1, f.GroupBox1, L"..."},
        {"Button2", f.Button2, f.GroupBox1, L"..."},
        {"CheckBox2", f.CheckBox2, f.GroupBox1, L"Mute all sounds.", true},
        {"GroupBox2", f.GroupBox2, nullptr, L"Miscellaneous"},
        {"CheckBox1", f.CheckBox1, f.GroupBox2, L"Run with Windows - Uncheck to disable!", true},
        {"Label5", f.Label5, f.GroupBox2, L"Every"},
        {"Label6", f.Label6, f.GroupBox2, L"minutes", true},
        {"CheckBox3", f.CheckBox3, f.GroupBox2, L"Wait while full screen or Do Not Disturb", true},
        {"Button3", f.Button3, f.GroupBox2, L"Edit the phrases\u2026", true},
        // Shown with one ampersand.
        {"GroupBox3", f.GroupBox3, nullptr, L"Help && About"},
        {"Image1", f.Image1, f.GroupBox3, L""},
        {"Label3", f.Label3, f.GroupBox3, address.c_str()},
        {"Label4", f.Label4, f.GroupBox3, L"Updates?", true},
    };
    for (const Control& c : controls) {
        // A fatal check, since every call after it needs a real window. The rest of the table is
        // skipped when one control is missing.
        ASSERT_NE(c.control, nullptr) << c.name;
        EXPECT_EQ(windowText(c.control), c.text) << c.name;
        EXPECT_TRUE(IsWindowVisible(c.control) || !IsWindowVisible(f.Handle)) << c.name;
        // The place is first taken in the window's client area and then made relative to the group
        // box's outer corner, which is what the design's numbers count from. A control at 30,50 in
        // a group at 10,20 is compared as 20,30.
        RECT r = rectIn(c.control, f.Handle);
        if (c.group) {
            const RECT group = rectIn(c.group, f.Handle);
            OffsetRect(&r, -group.left, -group.top);
        }
        const design::Widget& d = widget(c.name);
        // Only a control marked as growing may be wider than its design, and it must end at least
        // 4 pixels before the group's right edge. Its width is then cut back to the design's, so
        // the comparison below still checks its left, top and height. A label designed 50 wide and
        // drawn 62 wide is compared as 50.
        if (c.grows && r.right - r.left > d.width) {
            // Within its group box still.
            const RECT group = rectIn(c.group, f.Handle);
            EXPECT_LE(r.right, group.right - group.left - 4) << c.name;
            r.right = r.left + d.width;
        }
        EXPECT_EQ(show(r), show({d.left, d.top, d.left + d.width, d.top + d.height})) << c.name;
    }
    // The spin box is its edit and its arrows together.
    RECT spin{};
    const RECT edit = rectIn(f.SpinEdit1, f.GroupBox2);
    const RECT arrows = rectIn(f.SpinButtons1, f.GroupBox2);
    // The smallest rectangle around both parts. The design has one widget for the pair, so the
    // arrows must end exactly where the spin box was drawn to end.
    UnionRect(&spin, &edit, &arrows);
    const design::Widget& spinDesign = widget("SpinEdit1");
    EXPECT_EQ(show(spin), show({spinDesign.left, spinDesign.top, spinDesign.left + spinDesign.width,
                                spinDesign.top + spinDesign.height}));
    EXPECT_EQ(windowText(f.SpinEdit1), L"5");
    int low = 0, high = 0;
    // The 32-bit form of this message returns nothing useful by value: it writes the two limits
    // through the pointers passed in both parameters.
    SendMessageW(f.SpinButtons1, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 120);

    // Defaults: sounds on, no start with the system, lines wait for full screens.
    EXPECT_FALSE(checked(f.CheckBox2));
    EXPECT_FALSE(checked(f.CheckBox1));
    EXPECT_TRUE(checked(f.CheckBox3));
    EXPECT_TRUE(IsWindowEnabled(f.Edit1));
    EXPECT_TRUE(IsWindowEnabled(f.Edit2));

    // The whole address is in Label3's tip as well as in its text.
    wchar_t tip[512] = {};
    // The tip finds its tool by the pair of owner window and id, and here the id is the label's
    // own handle; both must match those the window registered. The V2 size leaves out the
    // structure's last field, which older common controls don't accept. The text is written into
    // tip, with its length limit in the message's first parameter.
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = f.Handle;
    tool.uId = reinterpret_cast<UINT_PTR>(f.Label3);
    tool.lpszText = tip;
    SendMessageW(f.Label3Tip, TTM_GETTEXTW, std::size(tip), reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(tip), address);

    // Tahoma, 11 pixels high; the links bold and underlined.
    for (HWND control : {f.Edit1, f.CheckBox1, f.Label3}) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_STREQ(font.lfFaceName, L"Tahoma");
        // A negative height asks for the height of the characters themselves, without the leading
        // a positive height would include. The two checks after it compare truth values, so they
        // also fail if the edit or the check box turns bold or underlined.
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfWeight >= FW_BOLD, control == f.Label3);
        EXPECT_EQ(font.lfUnderline != 0, control == f.Label3);
    }
}

TEST_F(SettingsWindowTest, TabOrderRunsThroughTheEditableControls) {
    TForm3& f = form();
    const HWND order[] = {f.Edit1,     f.Edit2,     f.Button1,   f.Button2, f.CheckBox2,
                          f.CheckBox1, f.SpinEdit1, f.CheckBox3, f.Button3};
    // The list is a ring: after the ninth stop, Button3, the modulo gives index 0, so Tab must
    // come back to Edit1. Any control that is a tab stop but is not listed would break one of the
    // steps.
    for (size_t i = 0; i < std::size(order); ++i) {
        const HWND next = order[(i + 1) % std::size(order)];
        EXPECT_EQ(GetNextDlgTabItem(f.Handle, order[i], FALSE), next) << "after stop " << i;
    }
    // Screen readers name a field after the label just before it.
    const std::pair<HWND, HWND> labelled[] = {
        {f.Label1, f.Edit1}, {f.Label2, f.Edit2}, {f.Label5, f.SpinEdit1}};
    for (const auto& [label, field] : labelled)
        EXPECT_EQ(GetWindow(field, GW_HWNDPREV), label) << narrowText(windowText(label));
}

TEST_F(SettingsWindowTest, ReadersNameEachFieldAndBrowseButtonFromAnotherProcess) {
    // Readers' objects are handed out through COM, as in the program.
    const ComScope com;
    // In English, then in Arabic, whose names are the same texts translated.
    for (const bool arabic : {false, true}) {
        // The language is set before the form is rebuilt, and emplace destroys the English window
        // before it makes the new one. At the end of each round the destructor returns to English.
        const InLanguage language(arabic ? L"ar" : L"en");
        if (arabic)
            form_.emplace(state_, owner_);
        TForm3& f = form();
        const auto shown = [arabic](const wchar_t* english) {
            return arabic ? arabicOf(english) : std::wstring(english);
        };
        // The order matters: the handles go to the probe in this order, and its answers are
        // matched to the rows by position. The browse buttons show only "...", so their spoken
        // names are separate, longer texts.
        const struct {
            HWND control;
            std::wstring name;
        } named[] = {
            {f.Edit1, shown(L"Poping IN")},
            {f.Edit2, shown(L"Poping OUT")},
            {f.SpinEdit1, shown(L"Every")},
            {f.Button1, shown(L"Browse for the sound played when a line comes in")},
            {f.Button2, shown(L"Browse for the sound played when a line goes out")},
            {f.CheckBox2, shown(L"Mute all sounds.")}, // the system's own, kept
        };
        std::wstring arguments;
        for (const auto& control : named)
            arguments += L" " + elnuv::wintest::handleArgument(control.control);
        const fs::path answer = folder_.path() / "names.json";
        {
            // The probe is a program of its own, so the names have to reach it across a process
            // boundary as they would a real screen reader. The inner braces end the runner's life
            // before the answer is read, and a non-zero exit code stops the test, since the file
            // could then be absent or half written.
            elnuv::wintest::RunningProgram reader(
                elnuv::wintest::besideTests("ui_probe.exe"),
                L"accessible \"" + answer.wstring() + L"\"" + arguments, folder_.path());
            ASSERT_EQ(reader.finish(), 0);
        }
        const std::vector<std::string> read =
            elnuv::wintest::jsonObjects(elnuv::wintest::readWholeFile(answer));
        // Fatal, because the loop below uses the index of one list in the other.
        ASSERT_EQ(read.size(), std::size(named));
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(elnuv::wintest::jsonField(read[i], "name"),
                      elnuv::wintest::jsonText(named[i].name.c_str()))
                << i << (arabic ? " in Arabic" : "");
        // What the window shows stays as it was.
        EXPECT_EQ(windowText(f.Button1), L"...");
    }
}

TEST_F(SettingsWindowTest, MuteGreysBothNamesAndLeavesBrowsing) {
    TForm3& f = form();
    // Both the stored setting and the controls are checked, since the click has to change the
    // first and the greying has to follow it. Browsing stays open while muted, which the browse
    // test relies on in its last case.
    click(f.CheckBox2);
    EXPECT_TRUE(state_.muted());
    EXPECT_FALSE(IsWindowEnabled(f.Edit1));
    EXPECT_FALSE(IsWindowEnabled(f.Edit2));
    EXPECT_TRUE(IsWindowEnabled(f.Button1));
    EXPECT_TRUE(IsWindowEnabled(f.Button2));

    click(f.CheckBox2);
    EXPECT_FALSE(state_.muted());
    EXPECT_TRUE(IsWindowEnabled(f.Edit1));
    EXPECT_TRUE(IsWindowEnabled(f.Edit2));

    // A change made elsewhere (settings.dat read at start-up) shows the same.
    state_.setMuted(true);
    // There is no pump() between the change and this check, so the window must have followed by
    // the time setMuted returns; a notification left in the queue would be too late here.
    EXPECT_TRUE(checked(f.CheckBox2));
    EXPECT_FALSE(IsWindowEnabled(f.Edit1));
}

TEST_F(SettingsWindowTest, EditsChangeTheLiveSettingsAsTheUserGoes) {
    TForm3& f = form();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done;
    };
    // The cases run in order on one window and build on each other. Minutes go from the default to
    // 17, to 18 with the up arrow, stay 18 through the refused 0 and 121, reach 120, and stay
    // there at the next up arrow. Moving or removing a case changes what the later ones expect.
    const Case cases[] = {
        {"typing the in-sound", [&] { SetWindowTextW(f.Edit1, L"bell.wav"); },
         [&] { return state_.inSound() == u"bell.wav"; }},
        {"typing the out-sound", [&] { SetWindowTextW(f.Edit2, L"C:\\sounds\\gong.wav"); },
         [&] { return state_.outSound() == u"C:\\sounds\\gong.wav"; }},
        {"emptying the in-sound", [&] { SetWindowTextW(f.Edit1, L""); },
         [&] { return state_.inSound().empty(); }},
        {"typing minutes", [&] { SetWindowTextW(f.SpinEdit1, L"17"); },
         [&] { return state_.everyMinutes() == 17; }},
        {"the up arrow", [&] { SendMessageW(f.SpinEdit1, WM_KEYDOWN, VK_UP, 0); },
         [&] { return state_.everyMinutes() == 18 && windowText(f.SpinEdit1) == L"18"; }},
        // Not yet a number of minutes: the live value stays until one is typed.
        {"a zero being typed", [&] { SetWindowTextW(f.SpinEdit1, L"0"); },
         [&] { return state_.everyMinutes() == 18; }},
        {"too many minutes", [&] { SetWindowTextW(f.SpinEdit1, L"121"); },
         [&] { return state_.everyMinutes() == 18; }},
        {"the highest", [&] { SetWindowTextW(f.SpinEdit1, L"120"); },
         [&] { return state_.everyMinutes() == 120; }},
        {"the up arrow at the highest", [&] { SendMessageW(f.SpinEdit1, WM_KEYDOWN, VK_UP, 0); },
         [&] { return state_.everyMinutes() == 120 && windowText(f.SpinEdit1) == L"120"; }},
        {"no waiting for full-screen windows", [&] { click(f.CheckBox3); },
         [&] { return !state_.waitWhileFullScreen(); }},
        {"start with the system", [&] { click(f.CheckBox1); },
         [&] { return state_.startWithSystem(); }},
        {"and off again", [&] { click(f.CheckBox1); }, [&] { return !state_.startWithSystem(); }},
    };
    // The message queue is emptied between act and done, so a change that arrives by a posted
    // message counts too.
    for (const Case& c : cases) {
        c.act();
        pump();
        EXPECT_TRUE(c.done()) << c.what;
    }

    // Leaving the minutes with a number out of range shows the live one again.
    SetWindowTextW(f.SpinEdit1, L"0");
    // The window is hidden in this test, so the edit's loss of focus is announced by hand: control
    // id in the low word, notification code in the high word. The edit still says 0, which was
    // never accepted, so the last good value, 120, must come back.
    SendMessageW(f.Handle, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(f.SpinEdit1), EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(f.SpinEdit1));
    EXPECT_EQ(windowText(f.SpinEdit1), L"120");

    // The controls follow changes the program makes.
    state_.setInSound(u"other.wav");
    state_.setEveryMinutes(42);
    state_.setWaitWhileFullScreen(true);
    // These changes come from the program, so here the flow runs the other way: from state_ to the
    // controls, again with no pump() in between.
    EXPECT_EQ(windowText(f.Edit1), L"other.wav");
    EXPECT_EQ(windowText(f.SpinEdit1), L"42");
    EXPECT_TRUE(checked(f.CheckBox3));
}

TEST_F(SettingsWindowTest, BrowseFillsTheNameKeepsTheFolderAndCancelKeepsAll) {
    TForm3& f = form();
    const std::wstring working = currentFolder();
    const fs::path elsewhere = folder_.path() / "elsewhere";
    fs::create_directories(elsewhere);

    std::optional<std::wstring> answer;
    HWND askedBy = nullptr;
    int asked = 0;
    // Replaces the system's dialog, which would wait for a user. It moves the working folder every
    // time, also when it answers with a cancel, so the window has to put the folder back on both
    // paths.
    f.Open = [&](HWND owner) {
        ++asked;
        askedBy = owner;
        // As the system's dialog may, when the user goes to another folder.
        SetCurrentDirectoryW(elsewhere.c_str());
        return answer;
    };

    struct Case {
        const char* what;
        bool muted;
        HWND button;
        std::optional<std::wstring> answer;
        std::u16string in, out;
    };
    // Both fields carry over from case to case, which is why every row names both. After the first
    // row the in-sound is C:\media\a.wav for good, and the cancelled row must leave both names as
    // the second row set them.
    const Case cases[] = {
        {"in-sound", false, f.Button1, L"C:\\media\\a.wav", u"C:\\media\\a.wav", u"playoff.wav"},
        {"out-sound", false, f.Button2, L"C:\\media\\b.wav", u"C:\\media\\a.wav",
         u"C:\\media\\b.wav"},
        {"cancelled", false, f.Button1, std::nullopt, u"C:\\media\\a.wav", u"C:\\media\\b.wav"},
        // The greyed field is filled all the same.
        {"while muted", true, f.Button2, L"D:\\c.wav", u"C:\\media\\a.wav", u"D:\\c.wav"},
    };
    for (const Case& c : cases) {
        state_.setMuted(c.muted);
        answer = c.answer;
        // Compared with the count after the click, so a button that asks twice is caught as well
        // as one that doesn't ask.
        const int before = asked;
        click(c.button);
        EXPECT_EQ(asked, before + 1) << c.what;
        EXPECT_EQ(askedBy, f.Handle) << c.what;
        EXPECT_EQ(currentFolder(), working) << c.what;
        EXPECT_TRUE(state_.inSound() == c.in) << c.what;
        EXPECT_TRUE(state_.outSound() == c.out) << c.what;
        EXPECT_EQ(windowText(f.Edit1), std::wstring(c.in.begin(), c.in.end())) << c.what;
        EXPECT_EQ(windowText(f.Edit2), std::wstring(c.out.begin(), c.out.end())) << c.what;
    }
    // The last case left the state muted, so filling the field must not have enabled it again.
    EXPECT_FALSE(IsWindowEnabled(f.Edit2));
}

TEST_F(SettingsWindowTest, EveryWayOfClosingSavesAndHides) {
    TForm3& f = form();
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    // WM_SYSCOMMAND with SC_CLOSE is what the title bar's button sends. Esc is given to
    // HandleDialogMessage directly because pump() does not pass through it, and its result must be
    // true to tell the message loop not to dispatch the key again.
    const Case cases[] = {
        {"close button", [&] { SendMessageW(f.Handle, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Esc",
         [&] {
             SetFocus(f.Edit1);
             MSG msg{f.Edit1, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
             EXPECT_TRUE(f.HandleDialogMessage(msg));
         }},
        {"close message", [&] { SendMessageW(f.Handle, WM_CLOSE, 0, 0); }},
    };
    for (const Case& c : cases) {
        f.Show();
        pump();
        ASSERT_TRUE(IsWindowVisible(f.Handle)) << c.how;
        // Removed before each close, so the file found afterwards can only come from that close. A
        // file that isn't there is no error for fs::remove, which matters if the first round finds
        // none.
        fs::remove(settingsFile());
        c.close();
        pump();
        EXPECT_FALSE(IsWindowVisible(f.Handle)) << c.how;
        // Written every time, even with nothing changed.
        EXPECT_EQ(elnuv::wintest::readWholeFile(settingsFile()),
                  "playin.wav\r\nplayoff.wav\r\n0\r\n")
            << c.how;
    }
    // Messages for other windows are not the dialog's.
    MSG other{owner_, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    // False tells the caller to translate and dispatch the message as usual. The same Esc key is
    // used as above, so the only difference is the window it was meant for.
    EXPECT_FALSE(f.HandleDialogMessage(other));
}

TEST_F(SettingsWindowTest, ShownCentredFirstThenWhereLeft) {
    TForm3& f = form();
    f.Show();
    pump();
    ASSERT_TRUE(IsWindowVisible(f.Handle));
    RECT frame{};
    GetWindowRect(f.Handle, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // In the work area of the monitor that holds the pointer.
    POINT pointer{};
    GetCursorPos(&pointer);
    // GetMonitorInfoW refuses a structure whose size is not filled in. The work area leaves out
    // the taskbar, so the centre is not that of the whole screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // Half of the space left over, in whole pixels: a work area 1920 wide and a window 310 wide
    // give (1920 - 310) / 2 = 805. Odd remainders are cut, so the window must round in the same
    // direction.
    EXPECT_EQ(frame.left, work.left + (work.right - work.left - width) / 2);
    EXPECT_EQ(frame.top, work.top + (work.bottom - work.top - height) / 2);

    // The user moves it and closes it; it comes back there, and a second
    // Show while it is open leaves it where it is.
    SetWindowPos(f.Handle, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Closing only hides the window, so the handle and the new position live on and the same
    // window is shown again.
    SendMessageW(f.Handle, WM_CLOSE, 0, 0);
    f.Show();
    f.Show();
    pump();
    GetWindowRect(f.Handle, &frame);
    EXPECT_EQ(frame.left, 30);
    EXPECT_EQ(frame.top, 40);
    EXPECT_TRUE(IsWindowVisible(f.Handle));
}

TEST(SettingsWindowPlace, CentredInTheWorkAreaOfTheMonitorWithThePointer) {
    // No real window or monitor is involved, so arrangements can be tried that the test machine
    // doesn't have. The primary's work area stays fixed while only the pointer's monitor changes;
    // code that used the primary would give 805,355 in every case.
    MadeUpScreen screen;
    screen.facts.work = {0, 0, 1920, 1040};
    struct Case {
        const char* what;
        RECT work; // of the monitor with the pointer
        elnuv::ScreenRect placed;
    };
    // The expected places are left, top, width and height, unlike the work areas, which are edges.
    // For the second: 1980 + (1220 - 310) / 2 = 2435 and (1024 - 330) / 2 = 347. The small one
    // would centre at 95,10, outside its monitor, so it is held at the work area's corner, 100,50.
    const Case cases[] = {
        {"the primary", {0, 0, 1920, 1040}, {805, 355, 310, 330}},
        {"one on the right, taskbar on its left", {1980, 0, 3200, 1024}, {2435, 347, 310, 330}},
        {"one above, left of the primary", {-1280, -1024, 0, 0}, {-795, -677, 310, 330}},
        // Smaller than the window: its caption stays on the monitor.
        {"a small one", {100, 50, 400, 300}, {100, 50, 310, 330}},
    };
    for (const auto& c : cases) {
        screen.pointerFacts.work = c.work;
        EXPECT_EQ(centredUnderPointer(screen, 310, 330), c.placed) << c.what;
    }
}

TEST_F(SettingsWindowTest, LinksNavyAtRestRedUnderTheMouse) {
    TForm3& f = form();
    const HDC dc = CreateCompatibleDC(nullptr);
    // A static control asks its parent for colours with this message before it paints. Sending it
    // by hand makes the window set the text colour on a memory context, where it can be read back
    // without anything being drawn.
    const auto colourOf = [&](HWND label) {
        SendMessageW(f.Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(label));
        return GetTextColor(dc);
    };
    constexpr COLORREF navy = RGB(0, 0, 128);
    constexpr COLORREF red = RGB(255, 0, 0);
    // Wine's default face is light grey, where the design's colours read.
    for (HWND link : {f.Label3, f.Label4}) {
        // The other link is checked while this one is hovered, so one hover flag shared by both
        // would be found.
        const HWND other = link == f.Label3 ? f.Label4 : f.Label3;
        EXPECT_EQ(colourOf(link), navy);
        SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        EXPECT_EQ(colourOf(link), red);
        EXPECT_EQ(colourOf(other), navy);
        // The leave is sent by hand, since the real pointer is not over the label. Nothing is
        // pumped between the move and the check for red, so a leave message queued by the system
        // can't turn the colour back too early.
        SendMessageW(link, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(colourOf(link), navy);
    }
    DeleteDC(dc);
}

TEST_F(SettingsWindowTest, PlacesAndFontsFollowTheDpi) {
    TForm3& f = form();
    RECT suggested{100, 100, 600, 700};
    // Both halves of the first parameter hold the new DPI, and the second points to the suggested
    // frame. 144 against 96 is a scale of 1.5, and the client area must come out at exactly the
    // scaled design, whatever frame was suggested.
    SendMessageW(f.Handle, WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT client{};
    GetClientRect(f.Handle, &client);
    // MulDiv rounds to the nearest whole number where plain integer division would cut: 7 gives
    // 10.5 and so 11, not 10.
    const auto at144 = [](int v) { return MulDiv(v, 144, 96); };
    EXPECT_EQ(show(client),
              show({0, 0, at144(design::kClientWidth), at144(design::kClientHeight)}));
    // Both corners scaled, from the window's corner.
    const design::Widget& group = widget("GroupBox1");
    const design::Widget& edit = widget("Edit1");
    // The offsets are added first and scaled once. Scaling each part alone can be a pixel off: 7 +
    // 7 = 14 gives 21, while 7 scaled twice gives 11 + 11 = 22. The right and bottom edges are
    // treated the same way.
    const int left = group.left + edit.left;
    const int top = group.top + edit.top;
    EXPECT_EQ(show(rectIn(f.Edit1, f.Handle)),
              show({at144(left), at144(top), at144(left + edit.width), at144(top + edit.height)}));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(f.Label4, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfHeight, -17); // -11 * 1.5, rounded
}

TEST_F(SettingsWindowTest, LogoDrawnWithItsTransparencyOnTheFace) {
    TForm3& f = form();
    RECT area{};
    GetClientRect(f.Image1, &area);
    // Fatal, since the size is used to make the bitmap and to index its pixels below.
    ASSERT_EQ(show(area), "0,0 217x97");
    // The logo as the window draws it, into a picture of our own.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    // With 32 bits a pixel the rows have no padding, so the memory is one run of 217 * 97 = 21049
    // values, and the pixel at x, y has the index y * 217 + x.
    const HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, canvas);
    SendMessageW(f.Image1, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may hold drawing calls back in a batch. The pixels are read straight from memory, so the
    // batch has to be carried out first.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF keeps red in its lowest byte, while a pixel of this bitmap keeps blue there, so
    // the two have to be turned round: RGB(1, 2, 3) is 0x030201 as a COLORREF and 0x010203 as a
    // pixel.
    const std::uint32_t faceBgr =
        (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    // The corners are see-through: the face shows there.
    EXPECT_EQ(pixels[0] & 0xFFFFFF, faceBgr);
    // The bottom right corner. The mask drops the top byte, which holds no colour in this format.
    EXPECT_EQ(pixels[area.right * area.bottom - 1] & 0xFFFFFF, faceBgr);
    // Its bubble is green.
    int green = 0;
    for (int i = 0; i < area.right * area.bottom; ++i) {
        const int r = (pixels[i] >> 16) & 0xFF, g = (pixels[i] >> 8) & 0xFF, b = pixels[i] & 0xFF;
        // Green must lead both other channels by more than 40, so greys and faint tints don't
        // count. The comparison adds 1 or 0; more than 2104 of the 21049 pixels have to pass.
        green += g > r + 40 && g > b + 40;
    }
    EXPECT_GT(green, area.right * area.bottom / 10);
    // The bitmap can't be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
}

// A message box of this process's with that title: other tests' boxes, under
// the same Wine server, may have it too.
HWND ownBox(const wchar_t* title) {
    struct Search {
        const wchar_t* title;
        HWND found;
    } search{title, nullptr};
    // The callback is a plain function pointer and can't capture, so the title and the result
    // travel through the LPARAM. Returning FALSE ends the search at the first match; without a
    // match, found stays null.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[16] = {};
            wchar_t text[64] = {};
            GetClassNameW(window, name, static_cast<int>(std::size(name)));
            GetWindowTextW(window, text, static_cast<int>(std::size(text)));
            // #32770 is the system's class for dialogs, message boxes among them. Class, title and
            // process must all match. Names longer than the buffers are cut, so a title of more
            // than 63 characters would never be found.
            if (owner == GetCurrentProcessId() && wcscmp(name, L"#32770") == 0 &&
                wcscmp(text, s.title) == 0) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(SettingsWindowTest, EditThePhrasesOpensThekrTxtOrSaysWhereItIs) {
    TForm3& f = form();
    const std::wstring file = (folder_.path() / "thekr.txt").wstring();
    std::vector<std::wstring> asked;
    bool opens = true;
    // Records each request instead of starting a program. It reads opens by reference, so changing
    // that variable later makes the same function report failure.
    f.OpenDocument = [&](HWND owner, const std::wstring& path) {
        EXPECT_EQ(owner, f.Handle);
        asked.push_back(path);
        return opens;
    };
    click(f.Button3);
    EXPECT_EQ(asked, std::vector<std::wstring>{file});

    // Nothing opens it: a box over the window names the file. It is read and
    // closed from beside, since it holds the click until it goes.
    opens = false;
    std::wstring said;
    HWND boxOwner = nullptr;
    // The second click doesn't return until the box is closed, so another thread has to close it.
    // said and boxOwner are written there and read here only after join(), so they need no lock.
    std::thread reader([&] {
        // The time limit keeps the thread from looking for ever. If no box turns up, the strings
        // stay empty and the checks below fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const HWND box = ownBox(L"Edit the phrases")) {
                wchar_t text[1024] = {};
                // 0xFFFF is the id of the static control that holds a message box's text. Text and
                // owner are taken before the box is told to close, as both are gone afterwards.
                GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
                said = text;
                boxOwner = GetWindow(box, GW_OWNER);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(20);
        }
    });
    click(f.Button3);
    reader.join();
    // Two requests in all: the window must have tried to open the file the second time too, before
    // it showed the box.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(boxOwner, f.Handle);
    EXPECT_NE(said.find(file), std::wstring::npos) << narrowText(said);
}

// Wine opens addresses through the Unix programs named in its registry:
// pointed at a script that notes them, the links can be followed.
class AddressRecorder {
public:
    // The log lies beside the script under a fixed name, so one from an earlier run is removed
    // first; otherwise its lines would count as this run's clicks.
    AddressRecorder() : script_(elnuv::wintest::besideTests("record-address.sh")) {
        log_ = script_.parent_path() / "opened-addresses.txt";
        fs::remove(log_);
        using UnixName = char*(CDECL*)(const wchar_t*);
        const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
        // The function is exported by Wine's kernel32 and not by Windows' own. Without it ready_
        // stays false and the test stops at its first check.
        if (!unixName)
            return;
        char* name = unixName(script_.c_str());
        const std::wstring value(name, name + std::strlen(name));
        // Wine allocates the returned name on the process heap and leaves it to the caller to
        // free, after the copy is made.
        HeapFree(GetProcessHeap(), 0, name);
        // The size is in bytes and includes the closing null: a path of 10 characters is stored as
        // 22 bytes.
        ready_ = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Browsers", REG_SZ, value.c_str(),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
                 ERROR_SUCCESS;
    }
    ~AddressRecorder() {
        // The value is kept in the user's registry and would outlast the process, so it is taken
        // out again and later links no longer go to the script.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"Browsers");
        fs::remove(log_);
    }
    AddressRecorder(const AddressRecorder&) = delete;
    AddressRecorder& operator=(const AddressRecorder&) = delete;

    bool ready() const { return ready_; }

    // The addresses noted so far, once `count` have come or the time is up.
    std::vector<std::string> waitFor(size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<std::string> lines;
        do {
            lines.clear();
            std::istringstream text(elnuv::wintest::readWholeFile(log_));
            for (std::string line; std::getline(text, line);)
                lines.push_back(line);
            if (lines.size() >= count)
                break;
            Sleep(50);
        } while (std::chrono::steady_clock::now() < deadline);
        return lines;
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Wine\\WineBrowser";
    fs::path script_;
    fs::path log_;
    bool ready_ = false;
};

TEST_F(SettingsWindowTest, LinksOpenTheSiteAndTheLogoTheProductPage) {
    TForm3& f = form();
    AddressRecorder recorder;
    ASSERT_TRUE(recorder.ready());
    // One at a time, so that the order they are noted in is the clicks' order.
    const HWND clicked[] = {f.Label3, f.Label4, f.Image1};
    for (size_t i = 0; i < std::size(clicked); ++i) {
        SendMessageW(clicked[i], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(clicked[i], WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        // The script runs in its own time, so each click waits for its line before the next is
        // made. Checking for equality also catches an extra address that has arrived by then.
        ASSERT_EQ(recorder.waitFor(i + 1).size(), i + 1) << "click " << i;
    }
    const std::vector<std::string> expected = {elnuv::kWebSiteAddress, elnuv::kWebSiteAddress,
                                               elnuv::kProductPageAddress};
    EXPECT_EQ(recorder.waitFor(3), expected);
}

// How wide a control's text is drawn on one line in its font, as the
// controls draw it (a doubled ampersand as one).
int textWidth(HWND control) {
    std::wstring text = windowText(control);
    // SS_NOPREFIX is a style of static controls. On a button the same bit means a bitmap button,
    // which none of the measured ones should be, so their ampersands are treated as prefixes:
    // "Help && About" is measured as "Help & About".
    const bool prefixes = !(GetWindowLongPtrW(control, GWL_STYLE) & SS_NOPREFIX);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // A new context starts with the system font, which would give other widths. The font belongs
    // to the control, so it is not deleted here.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT area{};
    // DT_CALCRECT draws nothing and writes the needed size into the rectangle. It starts at zero,
    // so its right edge is the width.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_SINGLELINE | (prefixes ? 0 : DT_NOPREFIX));
    DeleteDC(dc);
    return static_cast<int>(area.right);
}

// The settings window in one language: every caption its translation, each
// one wide enough for its text, nothing overlapping, the rows read in the
// language's direction.
void expectCaptionsTranslatedFittedAndInOrder(TForm3& f, const elnuv::Catalogue* catalogue) {
    // A fatal check in a helper leaves only the helper; the test that called it goes on to its
    // next language.
    ASSERT_NE(f.Handle, nullptr);
    const auto translatedText = [catalogue](const wchar_t* english) {
        const std::u16string_view text =
            elnuv::translate(catalogue, u"TForm3", reinterpret_cast<const char16_t*>(english));
        return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
    };
    const bool mirrored = elnuv::writtenRightToLeft(catalogue->language);
    EXPECT_EQ(bool(GetWindowLongPtrW(f.Handle, GWL_EXSTYLE) & WS_EX_LAYOUTRTL), mirrored);
    EXPECT_EQ(windowText(f.Handle),
              translatedText(L"Settings  | It will auto save when you click ---~>"));
    // If translate() handed the English text back, the check above would still agree with itself,
    // so the caption is also required to differ.
    EXPECT_NE(windowText(f.Handle), L"Settings  | It will auto save when you click ---~>");
    // The minutes in the language's digits, their word in the form of 5.
    EXPECT_EQ(windowText(f.SpinEdit1),
              wide(elnuv::writtenWithDigits(5, toU16(numberDigits())).c_str()));
    // The check above gets its digits from the same functions as the window, so this one pins the
    // result for Arabic to a fixed character.
    if (std::u16string_view(catalogue->language) == u"ar") {
        EXPECT_EQ(windowText(f.SpinEdit1), L"\u0665"); // as Arabic writes five
    }
    EXPECT_EQ(windowText(f.Label6), translatedForCount(L"TForm3", L"minutes", 5));

    struct Caption {
        const char* name;
        HWND control;
        const wchar_t* english;
        int extra; // what the control draws beside its text, at 96 DPI
    };
    const Caption captions[] = {
        {"GroupBox1", f.GroupBox1, L"Sounds", 16},
        {"Label1", f.Label1, L"Poping IN", 0},
        {"Label2", f.Label2, L"Poping OUT", 0},
        {"CheckBox2", f.CheckBox2, L"Mute all sounds.", 20},
        {"GroupBox2", f.GroupBox2, L"Miscellaneous", 16},
        {"CheckBox1", f.CheckBox1, L"Run with Windows - Uncheck to disable!", 20},
        {"Label5", f.Label5, L"Every", 0},
        {"CheckBox3", f.CheckBox3, L"Wait while full screen or Do Not Disturb", 20},
        {"Button3", f.Button3, L"Edit the phrases\u2026", 8},
        {"GroupBox3", f.GroupBox3, L"Help && About", 16},
        {"Label4", f.Label4, L"Updates?", 0},
    };
    for (const Caption& c : captions) {
        EXPECT_EQ(windowText(c.control), translatedText(c.english)) << c.name;
        EXPECT_NE(windowText(c.control), c.english) << c.name << " is not translated";
        EXPECT_EQ(bool(GetWindowLongPtrW(c.control, GWL_EXSTYLE) & WS_EX_LAYOUTRTL), mirrored)
            << c.name;
        // The client area starts at 0, so its right edge is its width. A check box whose text
        // measures 180 needs at least 200, for the box and the gap beside it.
        RECT r{};
        GetClientRect(c.control, &r);
        EXPECT_GE(r.right, textWidth(c.control) + c.extra) << c.name << " is cut";
    }

    // Nothing overlaps, and each control stays inside its group box.
    const std::pair<HWND, HWND> placed[] = {
        {f.Label1, f.GroupBox1},    {f.Edit1, f.GroupBox1},        {f.Button1, f.GroupBox1},
        {f.Label2, f.GroupBox1},    {f.Edit2, f.GroupBox1},        {f.Button2, f.GroupBox1},
        {f.CheckBox2, f.GroupBox1}, {f.CheckBox1, f.GroupBox2},    {f.Label5, f.GroupBox2},
        {f.SpinEdit1, f.GroupBox2}, {f.SpinButtons1, f.GroupBox2}, {f.Label6, f.GroupBox2},
        {f.CheckBox3, f.GroupBox2}, {f.Button3, f.GroupBox2},      {f.Image1, f.GroupBox3},
        {f.Label3, f.GroupBox3},    {f.Label4, f.GroupBox3},
    };
    for (size_t i = 0; i < std::size(placed); ++i) {
        RECT control = rectIn(placed[i].first, f.Handle);
        RECT group = rectIn(placed[i].second, f.Handle);
        RECT inside{};
        // The part shared by control and group equals the control only when the control lies
        // wholly inside.
        IntersectRect(&inside, &control, &group);
        EXPECT_TRUE(EqualRect(&inside, &control)) << "control " << i << " leaves its group";
        // Starting after i takes each pair once, 136 pairs for the 17 controls. Controls that only
        // touch are allowed: IntersectRect treats the right and bottom edges as outside.
        for (size_t j = i + 1; j < std::size(placed); ++j) {
            RECT other = rectIn(placed[j].first, f.Handle);
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &control, &other))
                << "controls " << i << " and " << j << " overlap";
        }
    }

    // Read in the language's direction on the screen: each label, then its
    // field, then the browse button; "every", the number, "minutes".
    const auto onScreen = [](HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return r;
    };
    const HWND inReadingOrder[][3] = {
        {f.Label1, f.Edit1, f.Button1},
        {f.Label2, f.Edit2, f.Button2},
        {f.Label5, f.SpinEdit1, f.Label6},
    };
    for (const auto& row : inReadingOrder)
        for (int i = 0; i < 2; ++i) {
            const RECT first = onScreen(row[i]);
            const RECT next = onScreen(row[i + 1]);
            // In a mirrored window the next control in reading order lies to the left, so the
            // first one's left edge must not be before the next one's right edge.
            if (mirrored) {
                EXPECT_GE(first.left, next.right) << windowText(row[0]).size();
            } else {
                EXPECT_LE(first.right, next.left) << windowText(row[0]).size();
            }
        }
}

TEST_F(SettingsWindowTest, InEveryLanguageEveryCaptionIsTranslatedFitsAndReadsItsWay) {
    // Makes sure there is at least one right-to-left catalogue to go through; the loop alone would
    // pass without a word if it were absent.
    ASSERT_NE(elnuv::catalogueFor(elnuv::translationCatalogues(), u"ar"), nullptr);
    for (const elnuv::Catalogue& catalogue : elnuv::translationCatalogues()) {
        const std::wstring tag(reinterpret_cast<const wchar_t*>(catalogue.language));
        if (tag == L"en") // English's plural forms only
            continue;
        SCOPED_TRACE(std::string(tag.begin(), tag.end()));
        // Set before the form is built, as the captions are taken for the language in force at
        // that time. state_ is shared by all rounds and stays on its defaults, which is why the
        // helper can expect 5 minutes in each language.
        const InLanguage language(tag.c_str());
        form_.reset();
        form_.emplace(state_, owner_);
        expectCaptionsTranslatedFittedAndInOrder(form(), &catalogue);
    }
}

} // namespace
