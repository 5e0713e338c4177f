#include "quiet_watcher_windows.h"

#include <wtsapi32.h>

namespace {

// The hooks' callbacks carry no context: the one watcher that follows.
QuietWatcher* current = nullptr;

} // namespace

QuietWatcher::QuietWatcher(std::function<void()> mayHaveChanged, ShellState shellState)
    : mayHaveChanged_(std::move(mayHaveChanged)), shellState_(std::move(shellState)) {}

QuietWatcher::~QuietWatcher() {
    detach();
}

void QuietWatcher::attach(HWND window) {
    window_ = window;
    // Lock and unlock, and the session leaving or coming back to the screen.
    WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
}

void QuietWatcher::detach() {
    follow(false);
    if (window_)
        WTSUnRegisterSessionNotification(window_);
    window_ = nullptr;
}

bool QuietWatcher::handleMessage(UINT message, WPARAM wParam) {
    if (message == WM_TIMER && wParam == kLookAgainTimer) {
        tell();
        return true;
    }
    if (message != WM_WTSSESSION_CHANGE)
        return false;
    switch (wParam) {
    case WTS_SESSION_LOCK:
        locked_ = true;
        break;
    case WTS_SESSION_UNLOCK:
        locked_ = false;
        break;
    case WTS_CONSOLE_DISCONNECT:
    case WTS_REMOTE_DISCONNECT:
        disconnected_ = true;
        break;
    case WTS_CONSOLE_CONNECT:
    case WTS_REMOTE_CONNECT:
        disconnected_ = false;
        break;
    default:
        return true;
    }
    tell();
    return true;
}

QUERY_USER_NOTIFICATION_STATE QuietWatcher::askShell() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state)))
        return QUNS_ACCEPTS_NOTIFICATIONS;
    return state;
}

elnuv::Quiet QuietWatcher::fromShell(QUERY_USER_NOTIFICATION_STATE state, bool fullScreenInFront) {
    switch (state) {
    case QUNS_NOT_PRESENT:
        return {.away = true};
    case QUNS_BUSY:
        return {.busy = fullScreenInFront};
    case QUNS_RUNNING_D3D_FULL_SCREEN:
    case QUNS_PRESENTATION_MODE:
    case QUNS_QUIET_TIME:
        return {.busy = true};
    default:
        return {};
    }
}

bool QuietWatcher::fullScreenInFront(HWND window) {
    const HWND front = GetForegroundWindow();
    // The desktop's own window covers the screen too.
    if (!front || front == GetShellWindow() || front == GetDesktopWindow() ||
        !IsWindowVisible(front) || IsIconic(front))
        return false;
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    if (MonitorFromWindow(front, MONITOR_DEFAULTTONULL) != monitor)
        return false;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    RECT frame{};
    if (!GetMonitorInfoW(monitor, &info) || !GetWindowRect(front, &frame))
        return false;
    return frame.left <= info.rcMonitor.left && frame.top <= info.rcMonitor.top &&
           frame.right >= info.rcMonitor.right && frame.bottom >= info.rcMonitor.bottom;
}

elnuv::Quiet QuietWatcher::quiet(bool askBusy) {
    const QUERY_USER_NOTIFICATION_STATE state = shellState_();
    // The bubble belongs to its owner's monitor, the primary one.
    const HWND owner = window_ ? GetWindow(window_, GW_OWNER) : nullptr;
    elnuv::Quiet now = fromShell(state, askBusy && state == QUNS_BUSY &&
                                            fullScreenInFront(owner ? owner : window_));
    now.away = now.away || locked_ || disconnected_;
    now.busy = askBusy && now.busy;
    return now;
}

void QuietWatcher::follow(bool on) {
    if (on == following_)
        return;
    following_ = on;
    if (on) {
        // The foreground window is what the shell's state follows; our own
        // windows count too (the settings window coming forward ends a
        // full-screen program's turn as much as any other).
        const DWORD events[] = {EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_MOVESIZEEND};
        for (size_t i = 0; i < hooks_.size(); ++i)
            // Out of context: the events come through this thread's message loop.
            hooks_[i] = SetWinEventHook(events[i], events[i], nullptr, &QuietWatcher::event, 0, 0,
                                        WINEVENT_OUTOFCONTEXT);
        current = this;
        if (window_)
            SetTimer(window_, kLookAgainTimer, kLookAgainMs, nullptr);
        return;
    }
    for (HWINEVENTHOOK& hook : hooks_) {
        if (hook)
            UnhookWinEvent(hook);
        hook = nullptr;
    }
    if (window_)
        KillTimer(window_, kLookAgainTimer);
    if (current == this)
        current = nullptr;
}

void QuietWatcher::tell() {
    if (mayHaveChanged_)
        mayHaveChanged_();
}

void CALLBACK QuietWatcher::event(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    if (current)
        current->tell();
}
