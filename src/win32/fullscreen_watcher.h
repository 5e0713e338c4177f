#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <array>
#include <functional>

// Whether the user is in a full-screen program or a presentation, as the
// shell tells it, and word when that may have changed: the foreground window
// changed, moved or changed size (a player leaving full screen), or a window
// ended a move or resize. Events only, and only while following; nothing is
// polled.
class FullScreenWatcher {
public:
    explicit FullScreenWatcher(std::function<void()> mayHaveChanged);
    ~FullScreenWatcher();
    FullScreenWatcher(const FullScreenWatcher&) = delete;
    FullScreenWatcher& operator=(const FullScreenWatcher&) = delete;

    static bool fullScreen();
    // The shell's states in which a line must not slide in by itself.
    static bool holdsLines(QUERY_USER_NOTIFICATION_STATE state);
    void follow(bool on);
    bool following() const { return following_; }

private:
    static void CALLBACK event(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);

    std::function<void()> mayHaveChanged_;
    std::array<HWINEVENTHOOK, 3> hooks_{};
    bool following_ = false;
};
