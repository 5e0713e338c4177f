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
    if (on == following())
        return;
    if (on) {
        // Out of context: the events come through this thread's message loop.
        const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
        foreground_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                      &FullScreenWatcher::event, 0, 0, flags);
        moveSizeEnd_ = SetWinEventHook(EVENT_SYSTEM_MOVESIZEEND, EVENT_SYSTEM_MOVESIZEEND, nullptr,
                                       &FullScreenWatcher::event, 0, 0, flags);
        current = this;
        return;
    }
    if (foreground_)
        UnhookWinEvent(foreground_);
    if (moveSizeEnd_)
        UnhookWinEvent(moveSizeEnd_);
    foreground_ = nullptr;
    moveSizeEnd_ = nullptr;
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
