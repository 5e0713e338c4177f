/*
 * Merges three watchers into one answer. Their signals all end in mayHaveChanged(), which carries
 * no state: quiet() reads the watchers afresh whenever it is called.
 */
#include "desktop_quiet_linux.h"

#include "do_not_disturb_linux.h"
#include "fullscreen_watcher_linux.h"
#include "screen_lock_linux.h"

DesktopQuiet::DesktopQuiet(QObject* parent)
    : QObject(parent), doNotDisturb_(new DoNotDisturbWatcher(this)),
      screenLock_(new ScreenLockWatcher(this)),
      fullScreen_(FullScreenWatcher::create(this).release()) {
    connect(doNotDisturb_, &DoNotDisturbWatcher::changed, this, &DesktopQuiet::mayHaveChanged);
    connect(screenLock_, &ScreenLockWatcher::changed, this, &DesktopQuiet::mayHaveChanged);
    if (fullScreen_)
        connect(fullScreen_, &FullScreenWatcher::mayHaveChanged, this,
                &DesktopQuiet::mayHaveChanged);
}

DesktopQuiet::~DesktopQuiet() = default;

elnuv::Quiet DesktopQuiet::quiet(bool askBusy) {
    elnuv::Quiet now;
    // Away outranks busy: behind a locked screen busy stays false even with Do Not Disturb on, so
    // a false busy does not prove that nothing else is asking for quiet.
    now.away = screenLock_->away();
    // The X server is asked last, and only when it decides.
    now.busy =
        askBusy && !now.away && (doNotDisturb_->on() || (fullScreen_ && fullScreen_->fullScreen()));
    return now;
}

void DesktopQuiet::follow(bool on) {
    if (fullScreen_)
        fullScreen_->follow(on);
}
