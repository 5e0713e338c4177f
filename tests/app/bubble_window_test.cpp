#include "app_fixture.h"
#include "bubble_accessible.h"
#include "click_area.h"

#include <QAccessible>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTest>

#include <tuple>
#include <vector>

namespace {

using BubbleWindowTest = AppTest;

// What the bubble held, and where it was, each time it was shown or hidden.
struct Sighting {
    QEvent::Type type;
    QString text;
    QPoint pos;
};

class ShowWatch : public QObject {
public:
    std::vector<Sighting> seen;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            seen.push_back({event->type(), Form2->Memo1->toPlainText(), Form2->pos()});
        return false;
    }
};

} // namespace

TEST_F(BubbleWindowTest, FirstTickBringsTheFirstLineIntoTheCorner) {
    createWindows();
    Form1->FormShow();
    EXPECT_TRUE(Form2->Timer1->enabled());
    EXPECT_EQ(Form2->Timer1->interval(), 1);
    Form2->Timer1Timer(); // placement comes first, even before a paint
    EXPECT_EQ(Form2->Memo1->toPlainText(), "one");
    EXPECT_EQ(Form2->pos(), QPoint(Form1->Width() - 260, Form1->Height() - 157));
    EXPECT_EQ(Form2->Timer1->interval(), 7000);
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(BubbleWindowTest, ShownOnlyWithItsLineAndHiddenWhileItWaits) {
    createWindows();
    ShowWatch watch;
    Form2->installEventFilter(&watch);
    Form1->FormShow();
    // Nothing shows it before its first line. (Posted events only: the 1 ms
    // timer, driven by hand below, must not fire here on a busy machine.)
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(watch.seen.empty());

    const int w = Form1->Width(), top = Form1->Height() - 157;
    Form2->Timer1Timer(); // in
    EXPECT_TRUE(Form2->isVisible());
    Form2->Timer1Timer(); // out after its time
    EXPECT_FALSE(Form2->isVisible());
    Form1->TrayIcon1Click();
    Form2->Timer1Timer(); // in
    EXPECT_TRUE(Form2->isVisible());
    emit Form2->Label2->clicked(); // out at once
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->Timer1->interval(), 300000);

    // Shown at its start position, already holding the line it brings;
    // hidden only once it has slid out.
    const std::vector<std::tuple<QEvent::Type, QString, QPoint>> expected{
        {QEvent::Show, "one", {w - 7, top}},
        {QEvent::Hide, "one", {w + 16, top}},
        {QEvent::Show, "two", {w + 16, top}},
        {QEvent::Hide, "two", {w + 16, top}},
    };
    ASSERT_EQ(watch.seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [type, text, pos] = expected[i];
        EXPECT_EQ(watch.seen[i].type, type) << i;
        EXPECT_EQ(watch.seen[i].text, text) << i;
        EXPECT_EQ(watch.seen[i].pos, pos) << i;
    }
}

TEST_F(BubbleWindowTest, NextLineWhileShownStaysInPlace) {
    createWindows();
    Form1->FormShow();
    Form2->Timer1Timer();
    ShowWatch watch;
    Form2->installEventFilter(&watch);
    const QPoint shown = Form2->pos();
    Form1->TrayIcon1Click();
    Form2->Timer1Timer();
    EXPECT_EQ(Form2->Memo1->toPlainText(), "two");
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->pos(), shown);
    EXPECT_TRUE(watch.seen.empty()) << "hidden or shown again";
}

TEST_F(BubbleWindowTest, RepaintWhileShownLeavesTheBubbleInPlace) {
    createWindows();
    Form1->FormShow();
    Form2->Timer1Timer();
    const QPoint shown = Form2->pos();
    Form2->repaint();
    Form2->FormPaint();
    EXPECT_EQ(Form2->pos(), shown);
}

TEST_F(BubbleWindowTest, CuesReadTheLiveSettings) {
    createWindows();
    Form1->FormShow();
    Form2->Timer1Timer(); // in
    Form2->Timer1Timer(); // out
    EXPECT_EQ(player.played, (std::vector<std::u16string>{u"playin.wav", u"playoff.wav"}));

    // An edit counts from the next cue, saved or not.
    Form3->Edit1->setText("/sounds/new.wav");
    Form1->TrayIcon1Click();
    Form2->Timer1Timer();
    EXPECT_EQ(player.played.back(), u"/sounds/new.wav");

    // Muted: nothing at all.
    player.played.clear();
    Form3->CheckBox2->setChecked(true);
    Form2->Timer1Timer(); // out
    Form1->TrayIcon1Click();
    Form2->Timer1Timer(); // in
    EXPECT_TRUE(player.played.empty());
}

TEST_F(BubbleWindowTest, ChevronSendsTheBubbleAwayForFiveMinutes) {
    createWindows();
    Form1->FormShow();
    Form2->Timer1Timer();
    emit Form2->Label2->clicked();
    EXPECT_EQ(Form2->x(), Form1->Width() + 16);
    EXPECT_EQ(Form2->Timer1->interval(), 300000);
    EXPECT_EQ(player.played, (std::vector<std::u16string>{u"playin.wav", u"playoff.wav"}));
}

TEST_F(BubbleWindowTest, TheWaitIsTheLiveChosenMinutes) {
    createWindows();
    Form1->FormShow();
    Settings->setEveryMinutes(1);
    Form2->Timer1Timer();
    Form2->Timer1Timer(); // out
    EXPECT_EQ(Form2->Timer1->interval(), 60000);
    EXPECT_TRUE(Form2->Timer1->enabled());
    Form2->Timer1Timer(); // a minute later: the next line, not a take-out
    EXPECT_EQ(Form2->Memo1->toPlainText(), "two");
    Settings->setEveryMinutes(120);
    emit Form2->Label2->clicked();
    EXPECT_EQ(Form2->Timer1->interval(), 120 * 60000);
}

TEST_F(BubbleWindowTest, TrayAndMenuAskForTheNextLine) {
    createWindows();
    Form1->FormShow();
    Form2->Timer1Timer();
    Form2->Timer1Timer(); // out, waiting five minutes
    Form1->TrayIcon1Click();
    EXPECT_EQ(Form2->Timer1->interval(), 1);
    Form2->Timer1Timer();
    EXPECT_EQ(Form2->Memo1->toPlainText(), "two");
    Form1->GoNexy1->trigger();
    EXPECT_EQ(Form2->Timer1->interval(), 1);
    Form2->Timer1Timer();
    EXPECT_EQ(Form2->Memo1->toPlainText(), QString::fromUtf8("سبحان الله"))
        << "the empty last entry";
}

TEST_F(BubbleWindowTest, MenuHoldsTheThreeItemsInOrder) {
    createWindows();
    const auto actions = Form1->PopupMenu1->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Exit");
    EXPECT_EQ(actions[1]->text(), "Go Next ~ ");
    EXPECT_EQ(actions[2]->text(), "Settings && About");
    // The icon is made once a tray is found; none is found here.
    Form1->TrayHostFound();
    ASSERT_NE(Form1->TrayIcon1, nullptr);
    EXPECT_EQ(Form1->TrayIcon1->toolTip(), "El-Nuvareth");
    Form1->SettingsAbout1->trigger();
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(BubbleWindowTest, ScreenReadersSeeANotificationNamedWithItsLineAndACloseButton) {
    // (When it is told is seen from outside, on the accessibility bus: this
    // platform has none.)
    installBubbleAccessibility();
    createWindows();
    QAccessibleInterface* bubble = QAccessible::queryAccessibleInterface(Form2);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->role(), QAccessible::Notification);
    Form1->FormShow();
    Form2->Timer1Timer();
    EXPECT_EQ(bubble->text(QAccessible::Name), "one");
    Form1->TrayIcon1Click();
    Form2->Timer1Timer();
    EXPECT_EQ(bubble->text(QAccessible::Name), "two");
    // Its text box is still there for a reader; its chevron is a button
    // that a reader can press to send the bubble away.
    QAccessibleInterface* close = nullptr;
    bool hasTextBox = false;
    for (int i = 0; i < bubble->childCount(); ++i) {
        QAccessibleInterface* child = bubble->child(i);
        hasTextBox |= child->text(QAccessible::Name) == "Reminder";
        if (child->role() == QAccessible::Button && child->text(QAccessible::Name) == "Close")
            close = child;
    }
    EXPECT_TRUE(hasTextBox);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->actionInterface(), nullptr);
    close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->Timer1->interval(), 300000);
}
