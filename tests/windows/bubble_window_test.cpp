// The Windows face's windows, built for real on a thekr.txt of the test's
// own: the bubble's window and its controls, a slide step by step, the
// chevron, the tray icon's menu and clicks, and what screen readers are
// told.

#include "Unit1.h"
#include "Unit2.h"
#include "accessibility.h"
#include "com_scope.h"
#include "fake_clock.h"
#include "fake_settings.h"
#include "program_texts.h"
#include "recording_cues.h"
#include "test_support.h"
#include "window_text.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace elnuv::wintest;

namespace {

// "الحمد لله" in Windows-1256, as thekr.txt holds it.
constexpr char kFirstLine[] = "\xC7\xE1\xCD\xE3\xCF \xE1\xE1\xE5";
constexpr wchar_t kFirstLineWide[] = L"\u0627\u0644\u062D\u0645\u062F \u0644\u0644\u0647";

// A child's rectangle in its parent's client coordinates.
RECT childRect(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT designRect(int left, int top, int width, int height, UINT dpi) {
    const auto s = [dpi](int v) { return MulDiv(v, static_cast<int>(dpi), 96); };
    return {s(left), s(top), s(left + width), s(top + height)};
}

void expectRect(const RECT& actual, const RECT& expected, const char* what) {
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

class FaceTest : public ::testing::Test {
protected:
    FaceTest() : scratch_(L"face"), started_(fs::current_path()) {
        choices_.wait = false;
        std::ofstream(scratch_.path() / "thekr.txt", std::ios::binary)
            << kFirstLine << "\n"
            << std::string(120, 'x') << "\n"
            << "third";
        fs::current_path(scratch_.path());
        form1_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        Form1 = form1_.get();
        form2_ = std::make_unique<TForm2>(GetModuleHandleW(nullptr), Form1->Handle, *Form1->Lines,
                                          cues_, choices_, clock_);
        Form2 = form2_.get();
        clock_.onSleep = [this] {
            RECT r{};
            GetWindowRect(Form2->Handle, &r);
            steps_.push_back(r);
        };
    }
    ~FaceTest() override {
        Form2 = nullptr;
        form2_.reset();
        Form1 = nullptr;
        form1_.reset();
        fs::current_path(started_);
    }

    RECT bubbleRect() const {
        RECT r{};
        GetWindowRect(Form2->Handle, &r);
        return r;
    }

    // The probe program, reading this process's windows as a screen reader
    // would, from another process.
    std::string probe(const std::wstring& arguments) {
        const fs::path answer = scratch_.path() / "answer.json";
        RunningProgram reader(besideTests("ui_probe.exe"),
                              L"accessible \"" + answer.wstring() + L"\" " + arguments,
                              scratch_.path());
        EXPECT_EQ(reader.finish(), 0) << "ui_probe accessible " << utf8Of(arguments);
        return readWholeFile(answer);
    }

    // COM, as the program has it: readers' objects are handed out through it.
    ComScope com_;
    ScratchFolder scratch_;
    fs::path started_;
    // Every place the bubble stood at, read from the window itself, each time
    // the slide pauses; no pause takes any time.
    elnuv::testing::FakeClock clock_;
    std::vector<RECT> steps_;
    elnuv::testing::RecordingCues cues_;
    // A line is never held for a full-screen window here, whatever Wine says.
    elnuv::testing::FakeChoices choices_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};

TEST_F(FaceTest, BubbleIsASeeThroughTopmostWindowThatNeverActivates) {
    const HWND bubble = Form2->Handle;
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(bubble, GWL_EXSTYLE));
    for (DWORD wanted : {DWORD{WS_EX_LAYERED}, DWORD{WS_EX_TOPMOST}, DWORD{WS_EX_TOOLWINDOW},
                         DWORD{WS_EX_NOACTIVATE}})
        EXPECT_TRUE(exStyle & wanted) << std::hex << wanted;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(bubble, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(GetWindow(bubble, GW_OWNER), Form1->Handle);
    EXPECT_FALSE(IsWindowVisible(bubble)) << "seen before its first line";

    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(bubble, &key, nullptr, &flags));
    EXPECT_EQ(flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(key, TForm2::kKeyColour);
}

TEST_F(FaceTest, TextBoxAndChevronLieWhereDesignedWithTheDesignedLook) {
    const UINT dpi = GetDpiForWindow(Form1->Handle); // the primary monitor's
    RECT client{};
    GetClientRect(Form2->Handle, &client);
    EXPECT_EQ(client.right, MulDiv(250, static_cast<int>(dpi), 96));
    EXPECT_EQ(client.bottom, MulDiv(150, static_cast<int>(dpi), 96));
    expectRect(childRect(Form2->Memo1), designRect(25, 14, 191, 89, dpi), "Memo1");
    expectRect(childRect(Form2->Label2), designRect(216, 32, 17, 57, dpi), "Label2");

    wchar_t className[32] = {};
    GetClassNameW(Form2->Memo1, className, std::size(className));
    EXPECT_EQ(_wcsicmp(className, L"Edit"), 0) << className;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Form2->Memo1, GWL_STYLE));
    for (DWORD wanted : {DWORD{ES_MULTILINE}, DWORD{ES_READONLY}, DWORD{ES_CENTER}})
        EXPECT_TRUE(style & wanted) << std::hex << wanted;
    EXPECT_FALSE(style & (WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
    EXPECT_TRUE(GetWindowLongPtrW(Form2->Memo1, GWL_EXSTYLE) & WS_EX_RTLREADING);

    LOGFONTW font{};
    const auto hfont = reinterpret_cast<HFONT>(SendMessageW(Form2->Memo1, WM_GETFONT, 0, 0));
    ASSERT_TRUE(hfont);
    GetObjectW(hfont, sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    EXPECT_EQ(font.lfHeight, MulDiv(-11, static_cast<int>(dpi), 96));
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfCharSet, ARABIC_CHARSET);

    // The box's colours, as the bubble gives them to the read-only EDIT.
    HDC dc = GetDC(Form2->Memo1);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(Form2->Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Form2->Memo1)));
    EXPECT_EQ(GetTextColor(dc), RGB(128, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(200, 248, 107));
    LOGBRUSH fill{};
    GetObjectW(brush, sizeof fill, &fill);
    EXPECT_EQ(fill.lbColor, RGB(200, 248, 107));
    ReleaseDC(Form2->Memo1, dc);
}

TEST_F(FaceTest, LineSlidesInAndOutStepByStepAtTheCyclesPlaces) {
    const int frameWidth = Form1->Width();
    const int width = bubbleRect().right - bubbleRect().left;
    const int top = Form1->Height() - (bubbleRect().bottom - bubbleRect().top) - 7;

    Form2->Timer1Timer();
    EXPECT_TRUE(IsWindowVisible(Form2->Handle));
    EXPECT_NE(GetForegroundWindow(), Form2->Handle);
    EXPECT_EQ(windowText(Form2->Memo1), kFirstLineWide);
    // In by 1, 2, 3 ... pixels from just beyond the frame's right edge.
    std::vector<int> expected;
    for (int left = frameWidth - 7, n = 1; left >= frameWidth - width; ++n)
        expected.push_back(left -= n);
    ASSERT_EQ(steps_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps_[i].left, expected[i]) << "step " << i;
        EXPECT_EQ(steps_[i].top, top) << "step " << i;
    }
    EXPECT_EQ(Form2->Timer1->interval(), elnuv::interval::kShowShort);

    // Out by 1, 2, 3 ... pixels until past the frame's right edge.
    const int shownAt = bubbleRect().left;
    EXPECT_EQ(shownAt, expected.back());
    steps_.clear();
    Form2->Timer1Timer();
    expected.clear();
    for (int left = shownAt, n = 1; left <= frameWidth; ++n)
        expected.push_back(left += n);
    ASSERT_EQ(steps_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(steps_[i].left, expected[i]) << "step " << i;
    EXPECT_FALSE(IsWindowVisible(Form2->Handle));
    EXPECT_EQ(Form2->Timer1->interval(), elnuv::interval::kWaiting);
    EXPECT_EQ(cues_.played, (std::vector{elnuv::Cue::In, elnuv::Cue::Out}));
}

TEST_F(FaceTest, NoClickOnTheBubbleTakesTheFocus) {
    // A window the user is typing in.
    HWND typing = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(typing);
    SetForegroundWindow(typing);
    SetActiveWindow(typing);
    SetFocus(typing);
    ASSERT_EQ(GetFocus(), typing);
    Form2->Timer1Timer();
    ASSERT_TRUE(IsWindowVisible(Form2->Handle));

    const LPARAM at = MAKELPARAM(20, 20);
    for (const HWND target : {Form2->Memo1, Form2->Handle}) {
        for (const auto& [down, up] : {std::pair{WM_LBUTTONDOWN, WM_LBUTTONUP},
                                       {WM_LBUTTONDBLCLK, WM_LBUTTONUP},
                                       {WM_RBUTTONDOWN, WM_RBUTTONUP},
                                       {WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
            // As the system sends a press: asking first whether to activate.
            const LRESULT activate =
                SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Form2->Handle),
                             MAKELPARAM(HTCLIENT, down));
            EXPECT_TRUE(activate == MA_NOACTIVATE || activate == MA_NOACTIVATEANDEAT) << down;
            SendMessageW(target, down, 0, at);
            SendMessageW(target, up, 0, at);
            SendMessageW(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), -1);
            EXPECT_EQ(GetFocus(), typing) << std::hex << down;
            EXPECT_EQ(GetActiveWindow(), typing) << std::hex << down;
        }
    }
    DestroyWindow(typing);
}

TEST_F(FaceTest, ChevronClickSlidesTheLineOutBeforeItsCue) {
    Form2->Timer1Timer();
    ASSERT_TRUE(IsWindowVisible(Form2->Handle));
    const LPARAM inside = MAKELPARAM(5, 5);
    SendMessageW(Form2->Label2, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(Form2->Label2, WM_LBUTTONUP, 0, inside);
    EXPECT_FALSE(IsWindowVisible(Form2->Handle));
    EXPECT_GT(bubbleRect().left, Form1->Width());
    EXPECT_EQ(cues_.played, (std::vector{elnuv::Cue::In, elnuv::Cue::Out}));
    EXPECT_EQ(Form2->Timer1->interval(), elnuv::interval::kWaiting);

    // A release without its press on the chevron is no click.
    Form2->Timer1Timer();
    SendMessageW(Form2->Label2, WM_LBUTTONUP, 0, inside);
    EXPECT_TRUE(IsWindowVisible(Form2->Handle));
}

TEST_F(FaceTest, EachLineInIsOneAlertThatAnotherProgramReadsAsTheLine) {
    // An alert from this window tells the listening probe that all is sent.
    const HWND last = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    const fs::path ready = scratch_.path() / "ready.json";
    const fs::path answer = scratch_.path() / "alerts.json";
    RunningProgram listener(besideTests("ui_probe.exe"),
                            L"alerts \"" + ready.wstring() + L"\" " + handleArgument(last) +
                                L" \"" + answer.wstring() + L"\" " +
                                std::to_wstring(GetCurrentProcessId()),
                            scratch_.path());
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(ready) || !listener.running(); }));
    ASSERT_TRUE(listener.running());
    // Wine 8 tells a thread of hooks set after it started only when the
    // thread itself next sets or removes one: until then its events go
    // nowhere. A hook of its own, set and removed, tells it of the probe's.
    UnhookWinEvent(SetWinEventHook(
        EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
        [](HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}, 0, 0,
        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    // Each alert is read before the next line replaces the name.
    const auto alertsRead = [&](size_t count) {
        return pumpUntil([&] { return jsonObjects(readWholeFile(answer)).size() >= count; });
    };

    Form2->Timer1Timer(); // the first line slides in
    EXPECT_TRUE(alertsRead(1)) << readWholeFile(answer);
    Form2->RequestNextLine(); // "Go Next ~" while it is in
    Form2->Timer1Timer();
    EXPECT_TRUE(alertsRead(2)) << readWholeFile(answer);
    Form2->Timer1Timer(); // out: nothing to announce
    ASSERT_FALSE(IsWindowVisible(Form2->Handle));
    NotifyWinEvent(EVENT_SYSTEM_ALERT, last, OBJID_CLIENT, CHILDID_SELF);
    EXPECT_EQ(listener.finish(), 0);
    DestroyWindow(last);

    const std::vector<std::string> alerts = jsonObjects(readWholeFile(answer));
    ASSERT_EQ(alerts.size(), 2u) << readWholeFile(answer);
    const std::wstring lines[] = {kFirstLineWide, std::wstring(120, L'x')};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(jsonField(alerts[i], "hwnd"), utf8Of(handleArgument(Form2->Handle)));
        EXPECT_EQ(jsonField(alerts[i], "role"), std::to_string(ROLE_SYSTEM_ALERT));
        EXPECT_EQ(jsonField(alerts[i], "name"), jsonText(lines[i])) << "alert " << i;
    }
    EXPECT_NE(GetForegroundWindow(), Form2->Handle);
}

TEST_F(FaceTest, ReadersSeeTheBubblesPartsAndPressTheChevronToClose) {
    Form2->Timer1Timer();
    ASSERT_TRUE(IsWindowVisible(Form2->Handle));
    const std::vector<std::string> parts =
        jsonObjects(probe(handleArgument(Form2->Handle) + L" " + handleArgument(Form2->Memo1) +
                          L" " + handleArgument(Form2->Label2)));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(jsonField(parts[0], "role"), std::to_string(ROLE_SYSTEM_ALERT));
    EXPECT_EQ(jsonField(parts[0], "name"), jsonText(kFirstLineWide));
    EXPECT_EQ(jsonField(parts[1], "name"), "\"Reminder\"");
    EXPECT_EQ(jsonField(parts[2], "role"), std::to_string(ROLE_SYSTEM_PUSHBUTTON));
    EXPECT_EQ(jsonField(parts[2], "name"), "\"Close\"");
    EXPECT_EQ(jsonField(parts[2], "action"), "\"Press\"");

    const auto press = [&] {
        RunningProgram presser(besideTests("ui_probe.exe"),
                               L"press " + handleArgument(Form2->Label2), scratch_.path());
        return presser.finish();
    };
    ASSERT_EQ(press(), 0);
    EXPECT_TRUE(pumpUntil([] { return !IsWindowVisible(Form2->Handle); }));
    EXPECT_EQ(cues_.played, (std::vector{elnuv::Cue::In, elnuv::Cue::Out}));
    EXPECT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Waiting);

    // Pressed while out of sight, it does nothing: no sound, the wait goes on.
    ASSERT_EQ(press(), 0);
    // The press was posted before the probe's call returned: it is queued.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(cues_.played, (std::vector{elnuv::Cue::In, elnuv::Cue::Out}));
    EXPECT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Waiting);
}

// UI Automation's notifications, as the fake of the system's call saw them.
struct SeenNotification {
    int kind = 0;
    int processing = 0;
    std::wstring text;
    std::wstring activity;
    std::wstring providerName;
    bool serverSide = false;
    HWND host = nullptr;
};
std::vector<SeenNotification> seenNotifications;
HWND hostAskedFor = nullptr;

HRESULT WINAPI fakeHostProvider(HWND window, IRawElementProviderSimple** provider) {
    hostAskedFor = window;
    *provider = nullptr;
    return S_OK;
}

HRESULT WINAPI fakeRaiseNotification(IRawElementProviderSimple* provider, int kind, int processing,
                                     BSTR text, BSTR activity) {
    SeenNotification seen;
    seen.kind = kind;
    seen.processing = processing;
    seen.text = text;
    seen.activity = activity ? activity : L"";
    VARIANT name{};
    if (SUCCEEDED(provider->GetPropertyValue(UIA_NamePropertyId, &name)) && name.vt == VT_BSTR)
        seen.providerName = name.bstrVal;
    VariantClear(&name);
    ProviderOptions options{};
    provider->get_ProviderOptions(&options);
    seen.serverSide = (options & ProviderOptions_ServerSideProvider) != 0;
    hostAskedFor = nullptr;
    IRawElementProviderSimple* host = nullptr;
    provider->get_HostRawElementProvider(&host);
    seen.host = hostAskedFor;
    seenNotifications.push_back(seen);
    return S_OK;
}

// Wine has no UI Automation notifications: a fake of the system's call
// stands in for Windows 10's.
TEST_F(FaceTest, EachLineInIsAUiAutomationNotificationWhereTheSystemHasThem) {
    const UiaNotificationCalls system = uiaNotificationCalls();
    uiaNotificationCalls() = {fakeRaiseNotification, fakeHostProvider};
    seenNotifications.clear();
    Form2->Timer1Timer();
    Form2->RequestNextLine();
    Form2->Timer1Timer();
    Form2->Timer1Timer(); // out
    uiaNotificationCalls() = system;

    ASSERT_EQ(seenNotifications.size(), 2u);
    const std::wstring lines[] = {kFirstLineWide, std::wstring(120, L'x')};
    for (size_t i = 0; i < 2; ++i) {
        const SeenNotification& seen = seenNotifications[i];
        EXPECT_EQ(seen.kind, kNotificationKindOther);
        EXPECT_EQ(seen.processing, kNotificationProcessingImportantMostRecent);
        EXPECT_EQ(seen.text, lines[i]) << i;
        EXPECT_EQ(seen.providerName, lines[i]) << i;
        EXPECT_FALSE(seen.activity.empty());
        EXPECT_TRUE(seen.serverSide);
        EXPECT_EQ(seen.host, Form2->Handle);
    }
}

// What the fake of UiaReturnRawElementProvider was handed.
struct SeenRoot {
    HWND window = nullptr;
    LPARAM objectId = 0;
    std::wstring name;
    HWND host = nullptr;
};
std::vector<SeenRoot> seenRoots;
constexpr LRESULT kRootAnswer = 0x5EED;

LRESULT WINAPI fakeReturnRawProvider(HWND window, WPARAM, LPARAM lParam,
                                     IRawElementProviderSimple* provider) {
    SeenRoot seen{window, lParam, {}, nullptr};
    VARIANT name{};
    if (SUCCEEDED(provider->GetPropertyValue(UIA_NamePropertyId, &name)) && name.vt == VT_BSTR)
        seen.name = name.bstrVal;
    VariantClear(&name);
    hostAskedFor = nullptr;
    IRawElementProviderSimple* host = nullptr;
    provider->get_HostRawElementProvider(&host);
    seen.host = hostAskedFor;
    seenRoots.push_back(seen);
    return kRootAnswer;
}

// Wine's UI Automation has no notifications, so the program leaves it alone:
// fakes of Windows' calls stand in.
TEST_F(FaceTest, UiAutomationsRootRequestIsAnsweredWithTheBubblesElement) {
    const UiaNotificationCalls system = uiaNotificationCalls();
    uiaNotificationCalls() = {fakeRaiseNotification, fakeHostProvider, fakeReturnRawProvider};
    seenRoots.clear();
    Form2->Timer1Timer();
    constexpr LONG kUiaRootObjectId = -25;
    const LRESULT answer =
        SendMessageW(Form2->Handle, WM_GETOBJECT, 0, static_cast<LPARAM>(kUiaRootObjectId));
    uiaNotificationCalls() = system;

    EXPECT_EQ(answer, kRootAnswer);
    ASSERT_EQ(seenRoots.size(), 1u);
    EXPECT_EQ(seenRoots[0].window, Form2->Handle);
    EXPECT_EQ(static_cast<LONG>(seenRoots[0].objectId), kUiaRootObjectId);
    EXPECT_EQ(seenRoots[0].name, kFirstLineWide);
    EXPECT_EQ(seenRoots[0].host, Form2->Handle) << "hosted by the bubble's window";

    // Where the system has no UI Automation, MSAA still answers alone.
    uiaNotificationCalls() = {};
    EXPECT_EQ(SendMessageW(Form2->Handle, WM_GETOBJECT, 0, static_cast<LPARAM>(kUiaRootObjectId)),
              0);
    uiaNotificationCalls() = system;
}

TEST_F(FaceTest, TrayMenuHoldsTheThreeItemsInOrder) {
    ASSERT_TRUE(Form1->PopupMenu1);
    ASSERT_EQ(GetMenuItemCount(Form1->PopupMenu1), 3);
    const struct {
        const char16_t* caption;
        UINT id;
    } items[] = {{elnuv::texts::kExit, TForm1::Exit1},
                 {elnuv::texts::kGoNext, TForm1::GoNexy1},
                 {elnuv::texts::kSettingsAbout, TForm1::SettingsAbout1}};
    for (int i = 0; i < 3; ++i) {
        wchar_t caption[64] = {};
        GetMenuStringW(Form1->PopupMenu1, static_cast<UINT>(i), caption, std::size(caption),
                       MF_BYPOSITION);
        EXPECT_STREQ(caption, reinterpret_cast<const wchar_t*>(items[i].caption));
        EXPECT_EQ(GetMenuItemID(Form1->PopupMenu1, i), static_cast<int>(items[i].id));
    }
    EXPECT_STREQ(L"Go Next ~ ", reinterpret_cast<const wchar_t*>(elnuv::texts::kGoNext));
    EXPECT_STREQ(Form1->TrayIcon1.szTip, L"El-Nuvareth");
}

TEST_F(FaceTest, DoubleClickOnTheTrayIconAsksForOneLine) {
    Form2->Timer1Timer(); // a line is in
    ASSERT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Showing);
    // Windows reports a double click as down, up, double click, up.
    Form1->TrayMouse(WM_LBUTTONDOWN);
    Form1->TrayMouse(WM_LBUTTONUP);
    EXPECT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Requested);
    Form2->Timer1Timer(); // the next line comes in place
    Form1->TrayMouse(WM_LBUTTONDBLCLK);
    Form1->TrayMouse(WM_LBUTTONUP);
    EXPECT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Showing);
    // The next click counts again.
    Form1->TrayMouse(WM_LBUTTONDOWN);
    Form1->TrayMouse(WM_LBUTTONUP);
    EXPECT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Requested);
}

namespace {

// Closes each tray menu that opens, for as long as it lives, and notes where
// it stood.
class MenuCloser {
public:
    explicit MenuCloser(HWND owner)
        : thread_([this, owner] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              while (!stop_ && std::chrono::steady_clock::now() < deadline) {
                  HWND menu = FindWindowW(L"#32768", nullptr);
                  DWORD process = 0;
                  if (menu)
                      GetWindowThreadProcessId(menu, &process);
                  if (menu && IsWindowVisible(menu) && process == GetCurrentProcessId()) {
                      RECT r{};
                      GetWindowRect(menu, &r);
                      {
                          std::lock_guard lock(mutex_);
                          seen_.push_back(r);
                      }
                      PostMessageW(owner, WM_CANCELMODE, 0, 0);
                      while (IsWindowVisible(menu) && std::chrono::steady_clock::now() < deadline)
                          Sleep(10);
                  }
                  Sleep(10);
              }
          }) {}
    ~MenuCloser() {
        stop_ = true;
        thread_.join();
    }
    std::vector<RECT> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<RECT> seen_;
    std::thread thread_;
};

} // namespace

TEST_F(FaceTest, TrayIconSpeaksVersion4WithItsKeyboardAndMenuMessages) {
    EXPECT_EQ(Form1->TrayIcon1.uVersion, static_cast<UINT>(NOTIFYICON_VERSION_4));
    const UINT tray = Form1->TrayIcon1.uCallbackMessage;
    const auto send = [&](UINT event, int x = 0, int y = 0) {
        SendMessageW(Form1->Handle, tray, MAKEWPARAM(x, y),
                     MAKELPARAM(event, Form1->TrayIcon1.uID));
    };
    Form2->Timer1Timer(); // a line is in
    // Enter or space on the icon: the next line, as a click.
    send(NIN_KEYSELECT);
    EXPECT_EQ(Form2->Cycle().phase(), elnuv::DisplayCycle::Phase::Requested);

    MenuCloser closer(Form1->Handle);
    // A right click: its release, then the menu's own message, which alone
    // opens the menu; from the keyboard only the latter comes, at the icon.
    send(WM_RBUTTONUP, 600, 400);
    send(WM_CONTEXTMENU, 600, 400);
    const std::vector<RECT> menus = closer.seen();
    ASSERT_EQ(menus.size(), 1u) << "one menu for one right click";
    EXPECT_TRUE(menus[0].left == 600 || menus[0].right == 600) << menus[0].left;
}

TEST_F(FaceTest, TrayIconIsMadeAgainAtTheNewScale) {
    const auto width = [](HICON icon) {
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return bitmap.bmWidth;
    };
    EXPECT_EQ(width(Form1->TrayIconImage()),
              GetSystemMetricsForDpi(SM_CXSMICON, GetDpiForWindow(Form1->Handle)));
    RECT suggested{0, 0, 100, 100};
    SendMessageW(Form1->Handle, WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(width(Form1->TrayIconImage()), 24);
    EXPECT_EQ(Form1->TrayIcon1.hIcon, Form1->TrayIconImage());
    NOTIFYICONDATAW icon = Form1->TrayIcon1;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &icon)) << "the icon is still up";
}

TEST_F(FaceTest, TrayIconComesBackWhenTheShellStartsAgain) {
    NOTIFYICONDATAW icon = Form1->TrayIcon1;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &icon)) << "the icon is up";
    // A shell that went down took the icon with it; the new one says so.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &icon));
    SendMessageW(Form1->Handle, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    icon = Form1->TrayIcon1;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &icon));
    EXPECT_STREQ(Form1->TrayIcon1.szTip, L"El-Nuvareth");
}

TEST_F(FaceTest, FrameIsTheOuterSizeOfAMaximizedWindow) {
    // A window of the same kind, maximized: what the bubble measures against.
    HWND maximized = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(maximized);
    ShowWindow(maximized, SW_SHOWMAXIMIZED);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(maximized, &placement);
    RECT r{};
    GetWindowRect(maximized, &r);
    DestroyWindow(maximized);
    ASSERT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(Form1->Width(), r.right - r.left);
    EXPECT_EQ(Form1->Height(), r.bottom - r.top);
}

} // namespace
