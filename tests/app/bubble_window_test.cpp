#include "app_fixture.h"
#include "click_label.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using BubbleWindowTest = AppTest;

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
    Form2->PlayCue("in");
    Form2->PlayCue("out");
    EXPECT_EQ(player.played, (std::vector<std::u16string>{u"playin.wav", u"playoff.wav"}));

    // An edit counts from the next cue, saved or not.
    Form3->Edit1->setText("/sounds/new.wav");
    Form2->PlayCue("in");
    EXPECT_EQ(player.played.back(), u"/sounds/new.wav");

    // Muted: nothing at all.
    player.played.clear();
    Form3->CheckBox2->setChecked(true);
    Form2->PlayCue("in");
    Form2->PlayCue("out");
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
