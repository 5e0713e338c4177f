#pragma once

#include "cue.h"
#include "cycle_timer.h"
#include "display_cycle.h"
#include "reminder_list.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class TForm2;
}
class QPlainTextEdit;
class ClickArea;
class FullScreenWatcher;
class CompositorWatcher;

// Plays each cue the live settings name, if they name one.
// The bubble: draws what its display cycle tells it, where it tells it.
class TForm2 : public QWidget, private elnuv::CyclePort {
    Q_OBJECT
public:
    TForm2(elnuv::ReminderList& lines, elnuv::CueSink& cues, QWidget* parent = nullptr,
           const elnuv::CycleChoices& choices = elnuv::defaultCycleChoices());
    ~TForm2() override;

    QWidget* Image1;
    QPlainTextEdit* Memo1;
    ClickArea* Label2;
    CycleTimer* Timer1;

    // The tray's "next line": due at the next tick.
    void RequestNextLine();
    // A line held for a full-screen window comes if nothing holds it any more
    // (the window left full screen, or the setting was switched off).
    void FullScreenMayHaveChanged();
    void PlayCue(elnuv::Cue kind);

public slots:
    void FormPaint();
    void Timer1Timer();
    void Label2Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The picture and the shape of the window, at its device pixels.
    bool translucent() const { return testAttribute(Qt::WA_TranslucentBackground); }
    bool pictureCurrent() const;
    void renderPicture();
    void shapeWindow();
    void followCompositor();
    void ensurePlaced();
    void useReadableFont();

    // CyclePort
    int frameWidth() const override;
    int frameHeight() const override;
    int bubbleWidth() const override { return width(); }
    int bubbleHeight() const override { return height(); }
    void place(int left, int top) override;
    void showText(const std::u16string& text) override;
    void showWindow() override;
    void hideWindow() override { hide(); }
    int interval() const override { return Timer1->interval(); }
    void setInterval(int ms) override { Timer1->setInterval(ms); }
    void setTimerRunning(bool on) override { Timer1->setEnabled(on); }
    bool fullScreenActive() override;
    void watchFullScreen(bool on) override;

    std::unique_ptr<Ui::TForm2> ui;
    elnuv::CueSink& cues_;
    elnuv::DisplayCycle cycle_;
    FullScreenWatcher* fullScreen_ = nullptr; // none without X11

    CompositorWatcher* compositor_ = nullptr;
    QImage picture_;       // as painted, at the window's device pixels
    QPoint pictureOffset_; // where it lies in the window, in device pixels
    QRegion shape_;        // the picture's opaque part, in device pixels
    bool pictureTranslucent_ = false;
    WId shapedWindow_ = 0; // the native window shape_ was last set on
    qreal shapedRatio_ = 0;
};

extern TForm2* Form2;
