#pragma once

#include <windows.h>

#include <array>
#include <functional>

// Whether the user is in a full-screen program or a presentation, as the
// shell tells it, and word when that may have changed: the foreground window
// changed, or a window ended a move or resize. Events only; nothing is polled.
class FullScreenWatcher {
public:
    explicit FullScreenWatcher(std::function<void()> mayHaveChanged);
    ~FullScreenWatcher();
    FullScreenWatcher(const FullScreenWatcher&) = delete;
    FullScreenWatcher& operator=(const FullScreenWatcher&) = delete;

    static bool fullScreen();
    void follow(bool on);
    bool following() const { return following_; }

private:
    static void CALLBACK event(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);

    std::function<void()> mayHaveChanged_;
    std::array<HWINEVENTHOOK, 2> hooks_{};
    bool following_ = false;
};
