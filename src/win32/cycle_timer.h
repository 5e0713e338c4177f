#pragma once

#include <windows.h>

// A window timer whose interval and enabled state change only when given a
// new value: setting the value it already has leaves the countdown running, a
// new value starts it afresh. The display cycle relies on both. Its ticks
// arrive as WM_TIMER with id() at the window given.
class CycleTimer {
public:
    CycleTimer(HWND window, UINT_PTR id, int intervalMs)
        : window_(window), id_(id), interval_(intervalMs) {}
    ~CycleTimer() { setEnabled(false); }
    CycleTimer(const CycleTimer&) = delete;
    CycleTimer& operator=(const CycleTimer&) = delete;

    UINT_PTR id() const { return id_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }

    void setInterval(int ms) {
        if (ms == interval_)
            return;
        interval_ = ms;
        if (enabled_)
            start(); // SetTimer on a running id starts its countdown again
    }

    void setEnabled(bool on) {
        if (on == enabled_)
            return;
        enabled_ = on;
        if (on)
            start();
        else
            KillTimer(window_, id_);
    }

private:
    // Windows raises anything below its minimum (10 ms) to that minimum.
    void start() { SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr); }

    HWND window_;
    UINT_PTR id_;
    int interval_;
    bool enabled_ = false;
};
