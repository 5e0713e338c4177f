#include "fullscreen_watcher.h"

#include "error_box.h"

#include <shellapi.h>

namespace {

// The hooks' callbacks carry no context: the one watcher that follows.
FullScreenWatcher* current = nullptr;

} // namespace

FullScreenWatcher::FullScreenWatcher(std::function<void()> mayHaveChanged)
    : mayHaveChanged_(std::move(mayHaveChanged)) {}

FullScreenWatcher::~FullScreenWatcher() {
    follow(false);
}

bool FullScreenWatcher::fullScreen() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state)))
        return false;
    return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
           state == QUNS_PRESENTATION_MODE;
}

void FullScreenWatcher::follow(bool on) {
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
            hooks_[i] = SetWinEventHook(events[i], events[i], nullptr, &FullScreenWatcher::event, 0,
                                        0, WINEVENT_OUTOFCONTEXT);
        current = this;
        return;
    }
    for (HWINEVENTHOOK& hook : hooks_) {
        if (hook)
            UnhookWinEvent(hook);
        hook = nullptr;
    }
    if (current == this)
        current = nullptr;
}

void CALLBACK FullScreenWatcher::event(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    if (current && current->mayHaveChanged_)
        guarded([] {
            current->mayHaveChanged_();
            return LRESULT{0};
        });
}
