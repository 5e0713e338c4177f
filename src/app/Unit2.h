#pragma once

#include "cycle_timer.h"
#include "display_cycle.h"
#include "sound_player.h"

#include <QWidget>

#include <chrono>

namespace Ui {
class TForm2;
}
class QLabel;
class QPlainTextEdit;
class ClickLabel;

// The bubble: slides in at the bottom-right corner with one reminder line,
// and out again, driven by Timer1. Unmapped while it waits for the next line.
class TForm2 : public QWidget, private elnuv::CyclePort {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QLabel* Image1;
    QPlainTextEdit* Memo1;
    ClickLabel* Label2;
    CycleTimer* Timer1;

    // The tray's "next line": due at the next tick.
    void RequestNextLine();
    void setSoundPlayer(elnuv::SoundPlayer* player) { player_ = player; }

public slots:
    void FormPaint();
    void Timer1Timer();
    void Label2Click();
    void PlayCue(const char* kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ensurePlaced();
    void useReadableFont();

    // CyclePort
    int frameWidth() const override;
    int frameHeight() const override;
    int bubbleWidth() const override { return width(); }
    int bubbleHeight() const override { return height(); }
    int left() const override { return x(); }
    int top() const override { return y(); }
    void moveTo(int left, int top) override;
    void setText(const std::u16string& text) override;
    std::u16string text() const override;
    elnuv::DisplayLine nextLine() override;
    void playCue(std::string_view kind) override;
    int interval() const override { return Timer1->interval(); }
    void setInterval(int ms) override;
    void sleepMs(int ms) override;

    Ui::TForm2* ui;
    elnuv::DisplayCycle cycle_;
    elnuv::SoundPlayer* player_ = nullptr;
    std::chrono::steady_clock::time_point stepStart_; // of the last move
    std::chrono::steady_clock::time_point pauseEnd_;
    bool placed_ = false;
};

extern TForm2* Form2;
