#include "display_cycle.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace elnuv;

namespace {

constexpr int W = 1287; // the screen frame
constexpr int H = 807;

// Records what the cycle does, in order.
class FakePort : public CyclePort {
public:
    std::deque<DisplayLine> lines;
    std::vector<std::string> log;
    std::vector<int> lefts;
    int x = 0, y = 0, timerInterval = interval::kDue, sleptMs = 0;
    std::u16string shown;

    // Lines shown whole: their length is that of their text.
    void feed(std::initializer_list<std::u16string> texts) {
        for (const auto& t : texts)
            lines.push_back({t, t.size()});
    }

    int frameWidth() const override { return W; }
    int frameHeight() const override { return H; }
    int bubbleWidth() const override { return 250; }
    int bubbleHeight() const override { return 150; }
    int left() const override { return x; }
    int top() const override { return y; }
    void moveTo(int l, int t) override {
        x = l;
        y = t;
        lefts.push_back(l);
    }
    void setText(const std::u16string& t) override {
        shown = t;
        log.push_back("text");
    }
    std::u16string text() const override { return shown; }
    DisplayLine nextLine() override {
        auto line = lines.front();
        lines.pop_front();
        return line;
    }
    void playCue(std::string_view kind) override { log.push_back("cue " + std::string(kind)); }
    int interval() const override { return timerInterval; }
    void setInterval(int ms) override {
        timerInterval = ms;
        log.push_back("interval " + std::to_string(ms));
    }
    void sleepMs(int ms) override {
        sleptMs += ms;
        if (log.empty() || log.back() != "slide")
            log.push_back("slide");
    }
};

struct CycleTest : ::testing::Test {
    FakePort port;
    DisplayCycle cycle{port};

    void SetUp() override { cycle.placeAtStart(); }
    void resetRecords() {
        port.log.clear();
        port.lefts.clear();
        port.sleptMs = 0;
    }
};

} // namespace

TEST_F(CycleTest, StartPositionIsBeyondTheRightEdge) {
    EXPECT_EQ(port.x, W - 7);
    EXPECT_EQ(port.y, H - 150 - 7);
}

TEST_F(CycleTest, FirstSlideInTakes22GrowingStepsOf15Ms) {
    port.feed({u"first"});
    resetRecords();
    cycle.tick();
    ASSERT_EQ(port.lefts.size(), 22u);
    int expected = W - 7;
    for (int step = 1; step <= 22; ++step) {
        expected -= step;
        EXPECT_EQ(port.lefts[step - 1], expected) << "step " << step;
    }
    EXPECT_EQ(port.x, W - 260);
    EXPECT_EQ(port.y, H - 157);
    EXPECT_EQ(port.sleptMs, 22 * 15);
    EXPECT_EQ(port.log, (std::vector<std::string>{"text", "cue in", "slide", "interval 7000"}));
}

TEST_F(CycleTest, SlideOutTakes23StepsOf20MsAndWaitsFiveMinutes) {
    port.feed({u"first", u"second"});
    cycle.tick();
    resetRecords();
    cycle.tick(); // 7000 -> out
    EXPECT_EQ(port.lefts.size(), 23u);
    EXPECT_EQ(port.x, W + 16);
    EXPECT_EQ(port.sleptMs, 23 * 20);
    EXPECT_EQ(port.log, (std::vector<std::string>{"cue out", "slide", "interval 300000"}));

    // Round again: in from W + 16 in 23 steps, to the same place.
    resetRecords();
    cycle.tick();
    EXPECT_EQ(port.lefts.size(), 23u);
    EXPECT_EQ(port.x, W - 260);
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(port.timerInterval, interval::kShowShort);
}

TEST_F(CycleTest, ShowingTimeFollowsTheLineLength) {
    struct Case {
        size_t units;
        int interval;
    };
    for (const Case c : {Case{0, 7000}, Case{99, 7000}, Case{100, 10000}, Case{250, 10000}}) {
        port.feed({std::u16string(c.units, u'ب')});
        port.timerInterval = interval::kDue;
        cycle.tick();
        EXPECT_EQ(port.timerInterval, c.interval) << c.units << " units";
    }
}

TEST_F(CycleTest, ALongLineShownInPartStillStaysTenSeconds) {
    port.lines = {{u"the start of it", 5'000'000}};
    cycle.tick();
    EXPECT_EQ(port.shown, u"the start of it");
    EXPECT_EQ(port.timerInterval, interval::kShowLong);
}

TEST_F(CycleTest, EmptyLineShowsTheFallbackPhrase) {
    port.feed({u""});
    cycle.tick();
    EXPECT_EQ(port.shown, u"سبحان الله");
}

TEST_F(CycleTest, TwoRequestsWhileWaitingBringOneLine) {
    port.feed({u"first", u"second", u"third"});
    cycle.tick();
    cycle.tick(); // out, waiting
    cycle.requestNextLine();
    cycle.requestNextLine();
    EXPECT_EQ(port.timerInterval, interval::kDue);
    cycle.tick();
    EXPECT_EQ(port.shown, u"second");
    EXPECT_EQ(port.lines.size(), 1u);
    EXPECT_EQ(port.timerInterval, interval::kShowShort);
}

TEST_F(CycleTest, RequestWhileShownReplacesTheTextInPlace) {
    port.feed({u"first", std::u16string(120, u'x')});
    cycle.tick();
    cycle.requestNextLine();
    resetRecords();
    cycle.tick();
    EXPECT_TRUE(port.lefts.empty()) << "no slide while already in";
    EXPECT_EQ(port.x, W - 260);
    EXPECT_EQ(port.shown, std::u16string(120, u'x'));
    EXPECT_EQ(port.log, (std::vector<std::string>{"text", "cue in", "interval 10000"}));
}

TEST_F(CycleTest, ChevronSlidesThenSoundsThenWaits) {
    port.feed({u"first"});
    cycle.tick();
    resetRecords();
    cycle.closeEarly();
    EXPECT_EQ(port.log, (std::vector<std::string>{"slide", "cue out", "interval 300000"}));
    EXPECT_EQ(port.x, W + 16);
}
