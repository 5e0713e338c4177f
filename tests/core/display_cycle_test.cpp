#include "display_cycle.h"

#include "fake_clock.h"
#include "fake_phrases_file.h"
#include "fake_settings.h"
#include "recording_cues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace elnuv;

namespace {

// The screen frame: 8 px past the right and bottom edges of the work area.
constexpr int W = 1287;
constexpr int H = 807;
constexpr BubbleArea kArea{{0, 0, 1279, 799}, 96, 8};

using Log = std::vector<std::string>;

// The window each time it was mapped or unmapped.
struct Sighting {
    bool shown;
    int x, y;
    std::u16string text;
    bool operator==(const Sighting&) const = default;
};

// Records what the cycle does to the window, in order, into a shared log.
class FakePort : public CyclePort {
public:
    explicit FakePort(Log& log) : log_(log) {}

    std::vector<int> lefts;
    std::vector<Sighting> sightings;
    int x = 0, y = 0, timerInterval = interval::kDue;
    std::u16string shown;

    BubbleArea area = kArea;
    BubbleArea bubbleArea() const override { return area; }
    int bubbleWidth() const override { return 250; }
    int bubbleHeight() const override { return 150; }
    void place(int l, int t) override {
        x = l;
        y = t;
        lefts.push_back(l);
    }
    void showText(const std::u16string& t) override {
        shown = t;
        log_.push_back("text");
    }
    void showWindow() override {
        sightings.push_back({true, x, y, shown});
        log_.push_back("show");
    }
    void hideWindow() override {
        sightings.push_back({false, x, y, shown});
        log_.push_back("hide");
    }
    int interval() const override { return timerInterval; }
    void setInterval(int ms) override {
        if (ms == timerInterval)
            return; // as the real timer: the same value changes nothing
        timerInterval = ms;
        log_.push_back("interval " + std::to_string(ms));
    }

    bool running = true;
    void setTimerRunning(bool on) override {
        if (on != running)
            log_.push_back(on ? "timer on" : "timer off");
        running = on;
    }

private:
    Log& log_;
};

// The desktop's quiet as the test sets it.
class FakeQuiet : public QuietSource {
public:
    explicit FakeQuiet(Log& log) : log_(log) {}

    bool away = false;
    bool busy = false;
    bool following = false;
    int busyAsked = 0;
    Quiet quiet(bool askBusy) override {
        busyAsked += askBusy;
        return {away, askBusy && busy};
    }
    void follow(bool on) override {
        if (on != following)
            log_.push_back(on ? "watch" : "unwatch");
        following = on;
    }

private:
    Log& log_;
};

struct CycleTest : ::testing::Test {
    Log log;
    FakePort port{log};
    elnuv::testing::RecordingCues cues;
    elnuv::testing::FakeClock clock;
    elnuv::testing::FakeChoices choices;
    FakeQuiet quiet{log};
    std::optional<ReminderList> lines;
    std::optional<DisplayCycle> cycle;

    CycleTest() {
        cues.onPlay = [this](Cue cue) { log.push_back(cue == Cue::In ? "cue in" : "cue out"); };
        // A slide's pauses are one entry.
        clock.onSleep = [this] {
            if (log.empty() || log.back() != "slide")
                log.push_back("slide");
        };
    }

    // A cycle over thekr.txt holding these bytes, placed as at the first paint.
    void start(std::string file) {
        lines = ReminderList::fromBytes(std::move(file));
        cycle.emplace(port, *lines, cues, clock, choices, quiet);
        cycle->ensurePlaced();
    }
    void resetRecords() {
        log.clear();
        port.lefts.clear();
        port.sightings.clear();
        clock.slept = {};
    }
};

} // namespace

TEST_F(CycleTest, StartPositionIsBeyondTheRightEdge) {
    start("first");
    EXPECT_EQ(port.x, W - 7);
    EXPECT_EQ(port.y, H - 150 - 7);
    EXPECT_TRUE(port.sightings.empty()) << "not mapped before its first line";
}

TEST_F(CycleTest, FirstSlideInTakes22GrowingStepsOf15Ms) {
    start("first");
    resetRecords();
    cycle->tick();
    ASSERT_EQ(port.lefts.size(), 22u);
    int expected = W - 7;
    for (int step = 1; step <= 22; ++step) {
        expected -= step;
        EXPECT_EQ(port.lefts[step - 1], expected) << "step " << step;
    }
    EXPECT_EQ(port.x, W - 260);
    EXPECT_EQ(port.y, H - 157);
    EXPECT_EQ(clock.slept.count(), 22 * 15);
    EXPECT_EQ(log, (Log{"text", "show", "cue in", "slide", "interval 7000"}));
    // Mapped before the first step, where the slide starts, with its line in.
    EXPECT_EQ(port.sightings, (std::vector<Sighting>{{true, W - 7, H - 157, u"first"}}));
}

TEST_F(CycleTest, SlideOutTakes23StepsOf20MsUnmapsAndWaitsFiveMinutes) {
    start("first\nsecond");
    cycle->tick();
    resetRecords();
    cycle->tick(); // 7000 -> out
    EXPECT_EQ(port.lefts.size(), 23u);
    EXPECT_EQ(port.x, W + 16);
    EXPECT_EQ(clock.slept.count(), 23 * 20);
    EXPECT_EQ(log, (Log{"cue out", "slide", "hide", "interval 300000"}));
    EXPECT_EQ(port.sightings, (std::vector<Sighting>{{false, W + 16, H - 157, u"first"}}));

    // Round again: mapped where it went out, in 23 steps, to the same place.
    resetRecords();
    cycle->tick();
    EXPECT_EQ(port.lefts.size(), 23u);
    EXPECT_EQ(port.x, W - 260);
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(port.timerInterval, interval::kShowShort);
    EXPECT_EQ(port.sightings, (std::vector<Sighting>{{true, W + 16, H - 157, u"second"}}));
}

TEST_F(CycleTest, AWorkAreaChangedWhileOutIsFollowedByTheNextSlide) {
    start("first\nsecond");
    cycle->tick();
    cycle->tick(); // out, parked at W + 16
    // The taskbar went to the left and the scale to 150 %.
    port.area = {{60, 0, 1220, 800}, 144, 8};
    const BubbleTrack t = bubbleTrack(port.area, 250, 150);
    resetRecords();
    cycle->tick();
    ASSERT_FALSE(port.sightings.empty());
    EXPECT_EQ(port.sightings[0], (Sighting{true, W + 16, t.top, u"second"}));
    EXPECT_EQ(port.x, t.restLeft);
    EXPECT_EQ(port.y, t.top);

    // A work area shrunk past where it was parked: from its start again.
    cycle->tick();
    port.area = {{0, 0, 800, 600}, 96, 8};
    resetRecords();
    cycle->tick();
    ASSERT_FALSE(port.sightings.empty());
    EXPECT_EQ(port.sightings[0].x, bubbleTrack(port.area, 250, 150).startLeft);
}

TEST_F(CycleTest, ShowingTimeFollowsTheLineLength) {
    struct Case {
        size_t units;
        int interval;
    };
    const std::vector<Case> cases{{0, 7000}, {99, 7000}, {100, 10000}, {250, 10000}};
    std::string file;
    for (const Case& c : cases)
        file += std::string(c.units, '\xC8') + "\n"; // Arabic letters, one unit each
    file.pop_back();
    start(file);
    for (const Case& c : cases) {
        cycle->requestNextLine();
        cycle->tick();
        EXPECT_EQ(port.timerInterval, c.interval) << c.units << " units";
    }
}

TEST_F(CycleTest, ALongLineShownInPartStillStaysTenSeconds) {
    start(std::string(5'000'000, 'x'));
    cycle->tick();
    EXPECT_EQ(port.shown, std::u16string(ReminderList::kShownUnits, u'x'));
    EXPECT_EQ(port.timerInterval, interval::kShowLong);
}

// thekr.txt is looked at once for each line brought in, and at no other time:
// not while a line shows, not while held, not while waiting.
TEST_F(CycleTest, ThePhrasesFileIsLookedAtOnlyWhenALineComes) {
    elnuv::testing::FakePhrasesFile file;
    file.write("first\nsecond\nthird");
    lines = ReminderList::load("thekr.txt", file);
    ASSERT_TRUE(lines);
    cycle.emplace(port, *lines, cues, clock, choices, quiet);
    file.looks = 0;

    cycle->tick(); // in
    cycle->tick(); // out, waiting
    EXPECT_EQ(file.looks, 1);
    file.write("new 1\nnew 2\nnew 3\n");
    quiet.busy = true;
    cycle->tick(); // due, held
    cycle->quietMayHaveChanged();
    EXPECT_EQ(file.looks, 1);

    quiet.busy = false;
    cycle->quietMayHaveChanged();
    cycle->tick();
    EXPECT_EQ(port.shown, u"new 2");
    cycle->requestNextLine();
    cycle->tick(); // in place
    EXPECT_EQ(port.shown, u"new 3");
    cycle->closeEarly();
    EXPECT_EQ(file.looks, 3);
}

TEST_F(CycleTest, EmptyLineShowsTheFallbackPhrase) {
    start("");
    cycle->tick();
    EXPECT_EQ(port.shown, u"سبحان الله");
}

TEST_F(CycleTest, TwoRequestsWhileWaitingBringOneLine) {
    start("first\nsecond\nthird");
    cycle->tick();
    cycle->tick(); // out, waiting
    cycle->requestNextLine();
    cycle->requestNextLine();
    EXPECT_EQ(port.timerInterval, interval::kDue);
    cycle->tick();
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(lines->cursor(), 2u);
    EXPECT_EQ(port.timerInterval, interval::kShowShort);
}

TEST_F(CycleTest, RequestWhileShownReplacesTheTextInPlace) {
    start("first\n" + std::string(120, 'x'));
    cycle->tick();
    cycle->requestNextLine();
    resetRecords();
    cycle->tick();
    EXPECT_TRUE(port.lefts.empty()) << "no slide while already in";
    EXPECT_EQ(port.x, W - 260);
    EXPECT_EQ(port.shown, std::u16string(120, u'x'));
    EXPECT_EQ(log, (Log{"text", "cue in", "interval 10000"}));
}

TEST_F(CycleTest, ChevronSlidesThenSoundsThenWaits) {
    start("first");
    cycle->tick();
    resetRecords();
    cycle->closeEarly();
    EXPECT_EQ(log, (Log{"slide", "hide", "cue out", "interval 300000"}));
    EXPECT_EQ(port.x, W + 16);
    EXPECT_EQ(port.sightings, (std::vector<Sighting>{{false, W + 16, H - 157, u"first"}}));
}

TEST_F(CycleTest, CuesReachTheSink) {
    start("first\nsecond");
    cycle->tick();       // in
    cycle->tick();       // out
    cycle->tick();       // in
    cycle->closeEarly(); // out
    cycle->requestNextLine();
    cycle->tick(); // in
    cycle->requestNextLine();
    cycle->tick(); // in again, in place
    EXPECT_EQ(cues.played,
              (std::vector<Cue>{Cue::In, Cue::Out, Cue::In, Cue::Out, Cue::In, Cue::In}));
}

TEST_F(CycleTest, TheWaitIsTheChosenMinutesReadWhenTheWaitBegins) {
    start("first\nsecond\nthird\nfourth");
    for (const int minutes : {1, 120, 5}) {
        choices.minutes = minutes;
        cycle->tick(); // in
        cycle->tick(); // out
        EXPECT_EQ(port.timerInterval, minutes * 60000) << minutes;
        EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Waiting);
    }

    // A change during a wait leaves it running; the next wait follows it.
    choices.minutes = 1;
    EXPECT_EQ(port.timerInterval, 300000);
    cycle->tick(); // the 5 minutes ended: in
    EXPECT_EQ(port.shown, u"fourth");
    cycle->closeEarly();
    EXPECT_EQ(port.timerInterval, 60000);

    // One minute is not taken for a line shown: the next tick brings one in.
    cycle->tick();
    EXPECT_EQ(port.timerInterval, interval::kShowShort);
    EXPECT_EQ(port.shown, u"first");
}

TEST_F(CycleTest, ALineDueWhileQuietIsHeldUntilItEnds) {
    struct Case {
        const char* what;
        bool fromWaiting; // else the first line after start
        bool away;        // the screen locked, else busy (full screen, Do Not Disturb)
    };
    for (const Case c :
         {Case{"busy, first line", false, false}, Case{"busy, after a wait", true, false},
          Case{"locked, after a wait", true, true}}) {
        SCOPED_TRACE(c.what);
        port.timerInterval = interval::kDue;
        quiet.busy = quiet.away = false;
        start("first\nsecond\nthird");
        if (c.fromWaiting) {
            cycle->tick();
            cycle->tick();
        }
        const std::u16string before = port.shown;
        (c.away ? quiet.away : quiet.busy) = true;
        resetRecords();
        cycle->tick();
        EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Held);
        EXPECT_EQ(log, (Log{"timer off", "watch"})) << "nothing shown, nothing ticks";
        EXPECT_EQ(port.shown, before);

        // Still quiet (another window's state changed): still held.
        cycle->quietMayHaveChanged();
        EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Held);
        EXPECT_EQ(log.size(), 2u);

        // It ends: due at once, through the timer; one line, then the usual wait.
        quiet.busy = quiet.away = false;
        cycle->quietMayHaveChanged();
        EXPECT_FALSE(quiet.following);
        EXPECT_TRUE(port.running);
        EXPECT_EQ(port.timerInterval, interval::kDue);
        cycle->tick();
        EXPECT_EQ(port.shown, c.fromWaiting ? u"second" : u"first");
        EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Showing);
        cycle->tick();
        EXPECT_EQ(port.timerInterval, interval::kWaiting);
    }
}

TEST_F(CycleTest, ALockedScreenHoldsWhateverTheSettingAndSilencesTheTakeOut) {
    start("first\nsecond");
    choices.wait = false;
    cycle->tick(); // in
    quiet.away = true;
    cycle->tick(); // out, locked meanwhile: no cue
    EXPECT_EQ(cues.played, (std::vector<Cue>{Cue::In}));
    EXPECT_EQ(port.sightings.back().shown, false);
    cycle->tick();
    EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Held);
    EXPECT_EQ(quiet.busyAsked, 0) << "busy is not asked for with the setting off";

    // Unlocked: the line comes with its cue.
    quiet.away = false;
    cycle->quietMayHaveChanged();
    cycle->tick();
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(cues.played, (std::vector<Cue>{Cue::In, Cue::In}));
}

TEST_F(CycleTest, ARequestComesEvenWhileFullScreen) {
    start("first\nsecond\nthird");
    quiet.busy = true;
    cycle->tick(); // the first line is held
    ASSERT_EQ(cycle->phase(), DisplayCycle::Phase::Held);
    cycle->requestNextLine();
    EXPECT_FALSE(quiet.following);
    EXPECT_TRUE(port.running);
    cycle->tick();
    EXPECT_EQ(port.shown, u"first");

    // And from a wait, with full screen still up.
    cycle->tick(); // out
    cycle->requestNextLine();
    cycle->tick();
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Showing);

    // The line after it falls due by itself, and is held again.
    cycle->tick(); // out
    cycle->tick();
    EXPECT_EQ(cycle->phase(), DisplayCycle::Phase::Held);
    EXPECT_EQ(port.shown, u"second");
}

TEST_F(CycleTest, WithTheSettingOffNothingIsHeldOrAsked) {
    start("first\nsecond");
    choices.wait = false;
    quiet.busy = true;
    cycle->tick();
    cycle->tick();
    cycle->tick();
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(quiet.busyAsked, 0);
    EXPECT_FALSE(quiet.following);

    // Switched off while a line is held: it comes.
    choices.wait = true;
    cycle->tick(); // out
    cycle->tick(); // held
    ASSERT_EQ(cycle->phase(), DisplayCycle::Phase::Held);
    choices.wait = false;
    cycle->quietMayHaveChanged();
    cycle->tick();
    EXPECT_EQ(port.shown, u"first");
}
