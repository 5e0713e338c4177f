#pragma once

#include "quiet.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <array>
#include <functional>

// The desktop's quiet as the shell and the session tell it. Away: the
// session is locked or not the one in front (WTS session notices), or the
// shell says the user is not present. Busy: a full-screen program, a
// presentation or the shell's quiet time; the shell's plain "busy" only
// when a full-screen window really is in front on the bubble's monitor (an
// overlay can claim it over an empty desktop).
//
// While a line is held it looks again when the foreground window changes or
// a window ends a move or resize, and every 30 s (a player may leave full
// screen in place); otherwise it only hears the session's notices.
class QuietWatcher : public elnuv::QuietSource {
public:
    using ShellState = std::function<QUERY_USER_NOTIFICATION_STATE()>;

    // `mayHaveChanged` is called from the foreground hooks too, through
    // Windows' own frames: nothing may escape it.
    explicit QuietWatcher(std::function<void()> mayHaveChanged,
                          ShellState shellState = &QuietWatcher::askShell);
    ~QuietWatcher() override;
    QuietWatcher(const QuietWatcher&) = delete;
    QuietWatcher& operator=(const QuietWatcher&) = delete;

    // The bubble's window: it hears the session's notices and carries the
    // slow timer; its monitor is the one a full-screen window must cover.
    void attach(HWND window);
    void detach();
    // The window's messages that are the watcher's: true when handled.
    bool handleMessage(UINT message, WPARAM wParam);

    elnuv::Quiet quiet(bool askBusy) override;
    void follow(bool on) override;
    bool following() const { return following_; }

    // What a shell state says, given whether a full-screen window is in front.
    static elnuv::Quiet fromShell(QUERY_USER_NOTIFICATION_STATE state, bool fullScreenInFront);
    // Whether the foreground window covers the whole of this window's monitor.
    static bool fullScreenInFront(HWND window);
    static QUERY_USER_NOTIFICATION_STATE askShell();

    static constexpr UINT_PTR kLookAgainTimer = 0x5155; // on the attached window
    static constexpr UINT kLookAgainMs = 30000;

private:
    static void CALLBACK event(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);
    void tell();

    std::function<void()> mayHaveChanged_;
    ShellState shellState_;
    HWND window_ = nullptr;
    std::array<HWINEVENTHOOK, 2> hooks_{};
    bool following_ = false;
    bool locked_ = false;
    bool disconnected_ = false;
};
