#pragma once

#include "cycle_timer.h"
#include "display_cycle.h"
#include "picture.h"
#include "reminder_list.h"

#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class TForm2;
}
class QLabel;
class QPlainTextEdit;
class ClickArea;
class DesktopQuiet;
class CompositorWatcher;

// Where the bubble lives: the work area and the frame it is placed against,
// the outer size of a maximized window (the main window's, as it says).
class ScreenFrame {
public:
    virtual ~ScreenFrame() = default;
    virtual elnuv::BubbleArea BubbleArea() const = 0;
};

// The bubble: draws what its display cycle tells it, where it tells it.
class TForm2 : public QWidget, private elnuv::CyclePort {
    Q_OBJECT
public:
    TForm2(const ScreenFrame& frame, elnuv::ReminderList& lines, elnuv::CueSink& cues,
           const elnuv::CycleChoices& choices = elnuv::defaultCycleChoices());
    ~TForm2() override;

    QLabel* Image1;
    QPlainTextEdit* Memo1;
    ClickArea* Label2;
    CycleTimer* Timer1;

    // The tray's "next line": due at the next tick.
    void RequestNextLine();
    // A line held while the desktop is quiet comes if nothing holds it any
    // more (the screen unlocked, full screen or Do Not Disturb ended, or the
    // setting was switched off).
    void FullScreenMayHaveChanged();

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
    void useReadableFont();

    // CyclePort
    elnuv::BubbleArea bubbleArea() const override { return frame_.BubbleArea(); }
    int bubbleWidth() const override { return width(); }
    int bubbleHeight() const override { return height(); }
    void place(int left, int top) override;
    void showText(const std::u16string& text) override;
    void showWindow() override;
    void hideWindow() override { hide(); }
    int interval() const override { return Timer1->interval(); }
    void setInterval(int ms) override { Timer1->setInterval(ms); }
    void setTimerRunning(bool on) override { Timer1->setEnabled(on); }

    std::unique_ptr<Ui::TForm2> ui;
    const ScreenFrame& frame_;
    DesktopQuiet* quiet_;
    elnuv::DisplayCycle cycle_;

    CompositorWatcher* compositor_ = nullptr;
    BubblePicture picture_; // as painted, at the window's device pixels
    bool pictureTranslucent_ = false;
    WId shapedWindow_ = 0; // the native window shape_ was last set on
    qreal shapedRatio_ = 0;
};

extern TForm2* Form2;
