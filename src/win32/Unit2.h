#pragma once

#include "cue.h"
#include "cycle_timer.h"
#include "display_cycle.h"
#include "gdi_object.h"
#include "picture.h"
#include "quiet_watcher_windows.h"
#include "reminder_list.h"
#include "screen_facts_windows.h"

#include <windows.h>

#include <memory>
#include <string>

// The bubble: a see-through, topmost window that never takes the focus. It
// draws what its display cycle tells it, where it tells it.
class TForm2 : private elnuv::CyclePort {
public:
    TForm2(HINSTANCE instance, HWND owner, elnuv::ReminderList& lines, elnuv::CueSink& cues,
           const elnuv::CycleChoices& choices = elnuv::defaultCycleChoices(),
           elnuv::PaceClock& clock = elnuv::systemPaceClock(),
           const ScreenFacts& screen = systemScreen(),
           QuietWatcher::ShellState shellState = &QuietWatcher::askShell);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND Handle = nullptr;
    HWND Memo1 = nullptr;  // the line, in a read-only EDIT
    HWND Label2 = nullptr; // the chevron's click area
    std::unique_ptr<CycleTimer> Timer1;

    // The colour the see-through part is painted in; never in the picture.
    static constexpr COLORREF kKeyColour = RGB(255, 0, 255);
    static constexpr COLORREF kMemoColour = RGB(200, 248, 107);
    static constexpr COLORREF kTextColour = RGB(128, 0, 0);

    // The tray's "next line": due at the next tick.
    void RequestNextLine();
    // A line held while the desktop is quiet comes if nothing holds it any
    // more (unlocked, full screen ended, or the setting switched off).
    void FullScreenMayHaveChanged();
    void PlayCue(elnuv::Cue kind);

    void FormPaint();
    void Timer1Timer();
    void Label2Click();

    const elnuv::DisplayCycle& Cycle() const { return cycle_; }
    const QuietWatcher& Quiet() const { return quiet_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ClickAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    UINT FrameDpi() const;
    void Layout(UINT dpi);
    void Paint();
    void PaintChevron(HWND window);
    COLORREF MemoColour() const;
    COLORREF TextColour() const;

    // CyclePort
    elnuv::BubbleArea bubbleArea() const override;
    int bubbleWidth() const override;
    int bubbleHeight() const override;
    void place(int left, int top) override;
    void showText(const std::u16string& text) override;
    void showWindow() override;
    void hideWindow() override;
    int interval() const override { return Timer1->interval(); }
    void setInterval(int ms) override { Timer1->setInterval(ms); }
    void setTimerRunning(bool on) override { Timer1->setEnabled(on); }

    const ScreenFacts& screen_;
    elnuv::CueSink& cues_;
    QuietWatcher quiet_; // before the cycle, which asks it
    elnuv::DisplayCycle cycle_;
    std::optional<elnuv::Picture> picture_; // the bubble as designed, 250 x 150
    GdiObject<HBITMAP> background_;         // the picture over the key colour, at the DPI
    GdiObject<HFONT> font_;
    GdiObject<HBRUSH> memoBrush_;
    UINT dpi_ = 0;
    bool highContrast_ = false; // drawn in the system's colours, without the picture
    int width_ = 0;
    int height_ = 0;
    bool labelPressed_ = false;
    std::wstring line_; // the line shown, to announce when the bubble shows
};

extern TForm2* Form2;
