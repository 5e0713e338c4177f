// The bubble held while the desktop is quiet, through the face's own seams:
// the shell's state (given by the test), the session's lock notices sent to
// the bubble's window, and a real window in front.

#include "Unit1.h"
#include "Unit2.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <wtsapi32.h>

#include <memory>
#include <vector>

using namespace elnuv::wintest;
using Phase = elnuv::DisplayCycle::Phase;

namespace {

class RecordingCues : public elnuv::CueSink {
public:
    void play(elnuv::Cue cue) override { played.push_back(cue); }
    std::vector<elnuv::Cue> played;
};

class NoPause : public elnuv::PaceClock {
public:
    TimePoint now() override { return now_; }
    void sleepUntil(TimePoint when) override { now_ = std::max(now_, when); }

private:
    TimePoint now_{};
};

struct Choices : elnuv::CycleChoices {
    bool wait = true;
    int everyMinutes() const override { return 5; }
    bool waitWhileFullScreen() const override { return wait; }
};

// A plain window over the whole primary monitor, brought to the front.
class FullScreenWindow {
public:
    FullScreenWindow() {
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        window_ = CreateWindowExW(0, L"STATIC", L"full screen", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(window_);
    }
    ~FullScreenWindow() { DestroyWindow(window_); }
    HWND handle() const { return window_; }

private:
    HWND window_;
};

class QuietFaceTest : public ::testing::Test {
protected:
    QuietFaceTest() : scratch_(L"quiet"), started_(fs::current_path()) {
        std::ofstream(scratch_.path() / "thekr.txt", std::ios::binary) << "first\nsecond\n";
        fs::current_path(scratch_.path());
        form1_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        Form1 = form1_.get();
        form2_ =
            std::make_unique<TForm2>(GetModuleHandleW(nullptr), Form1->Handle, *Form1->Lines, cues_,
                                     choices_, clock_, systemScreen(), [this] { return state_; });
        Form2 = form2_.get();
    }
    ~QuietFaceTest() override {
        Form2 = nullptr;
        form2_.reset();
        Form1 = nullptr;
        form1_.reset();
        fs::current_path(started_);
    }

    void session(WPARAM change) const {
        SendMessageW(Form2->Handle, WM_WTSSESSION_CHANGE, change, 1);
    }
    Phase phase() const { return Form2->Cycle().phase(); }
    // Released by the watcher: due at the next tick, and ticking.
    bool released() const {
        return phase() == Phase::Due && Form2->Timer1->enabled() &&
               Form2->Timer1->interval() == elnuv::interval::kDue;
    }

    ScratchFolder scratch_;
    fs::path started_;
    RecordingCues cues_;
    NoPause clock_;
    Choices choices_;
    QUERY_USER_NOTIFICATION_STATE state_ = QUNS_ACCEPTS_NOTIFICATIONS;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};

TEST_F(QuietFaceTest, EachShellStateHoldsTheFirstLineOrLetsItCome) {
    const struct {
        QUERY_USER_NOTIFICATION_STATE state;
        bool fullScreenWindow;
        bool held;
    } cases[] = {
        {QUNS_ACCEPTS_NOTIFICATIONS, false, false},
        {QUNS_NOT_PRESENT, false, true},
        {QUNS_BUSY, true, true},
        // An overlay's claim over an empty desktop holds nothing.
        {QUNS_BUSY, false, false},
        {QUNS_RUNNING_D3D_FULL_SCREEN, false, true},
        {QUNS_PRESENTATION_MODE, false, true},
        {QUNS_QUIET_TIME, false, true},
        {QUNS_APP, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << c.state << ", full-screen window " << c.fullScreenWindow);
        std::unique_ptr<FullScreenWindow> front;
        if (c.fullScreenWindow) {
            front = std::make_unique<FullScreenWindow>();
            ASSERT_EQ(GetForegroundWindow(), front->handle());
        }
        state_ = c.state;
        const Phase before = phase();
        Form2->Timer1Timer();
        EXPECT_EQ(phase() == Phase::Held, c.held);
        EXPECT_EQ(IsWindowVisible(Form2->Handle) != FALSE, !c.held);
        EXPECT_EQ(Form2->Quiet().following(), c.held);
        // Back to a line due, for the next case.
        state_ = QUNS_ACCEPTS_NOTIFICATIONS;
        if (c.held)
            Form2->FullScreenMayHaveChanged();
        else
            Form2->Timer1Timer(); // out
        Form2->Timer1Timer();
        Form2->Timer1Timer(); // in and out again: waiting, then due below
        ASSERT_TRUE(before == Phase::Due || before == Phase::Waiting);
    }
}

TEST_F(QuietFaceTest, ALockedSessionHoldsWhateverTheSettingAndTheUnlockBringsOneLine) {
    choices_.wait = false;
    Form2->Timer1Timer(); // in
    session(WTS_SESSION_LOCK);
    Form2->Timer1Timer(); // out while locked: without its cue
    EXPECT_EQ(cues_.played, (std::vector{elnuv::Cue::In}));
    Form2->Timer1Timer();
    EXPECT_EQ(phase(), Phase::Held);
    EXPECT_FALSE(Form2->Timer1->enabled());

    // A session that left the screen and came back while still locked stays held.
    session(WTS_CONSOLE_DISCONNECT);
    session(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(phase(), Phase::Held);

    session(WTS_SESSION_UNLOCK);
    EXPECT_TRUE(released());
    Form2->Timer1Timer();
    EXPECT_EQ(phase(), Phase::Showing);
    EXPECT_EQ(cues_.played, (std::vector{elnuv::Cue::In, elnuv::Cue::In}));
}

TEST_F(QuietFaceTest, AHeldLineIsLookedAtAgainOnAForegroundChangeAndOnTheSlowTimer) {
    for (const bool byForeground : {true, false}) {
        SCOPED_TRACE(byForeground ? "foreground change" : "slow timer");
        state_ = QUNS_PRESENTATION_MODE;
        Form2->Timer1Timer();
        ASSERT_EQ(phase(), Phase::Held);
        state_ = QUNS_ACCEPTS_NOTIFICATIONS;
        if (byForeground) {
            // Windows tells of the new foreground window itself; Wine does not.
            const FullScreenWindow other;
            NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, other.handle(), OBJID_WINDOW, CHILDID_SELF);
            EXPECT_TRUE(pumpUntil([this] { return released(); }, 5))
                << "no look at the foreground change";
        } else {
            // The timer's own message, as it comes every 30 s.
            SendMessageW(Form2->Handle, WM_TIMER, QuietWatcher::kLookAgainTimer, 0);
            EXPECT_TRUE(released());
        }
        EXPECT_FALSE(Form2->Quiet().following()) << "nothing is followed once released";
        Form2->Timer1Timer(); // in
        Form2->Timer1Timer(); // out
    }
}

} // namespace
