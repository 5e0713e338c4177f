#pragma once

#include "quiet.h"

#include <QObject>

class DoNotDisturbWatcher;
class FullScreenWatcher;
class ScreenLockWatcher;

// The desktop's quiet as the bubble's cycle asks for it: away while the
// screen is locked or the session is not in front; busy while the active
// window is full screen or the desktop's Do Not Disturb is on.
// mayHaveChanged() follows each of them.
class DesktopQuiet : public QObject, public elnuv::QuietSource {
    Q_OBJECT
public:
    explicit DesktopQuiet(QObject* parent = nullptr);
    ~DesktopQuiet() override;

    elnuv::Quiet quiet(bool askBusy) override;
    // The full-screen window is followed only while a line is held; the
    // others tell of every change anyway.
    void follow(bool on) override;

signals:
    void mayHaveChanged();

private:
    DoNotDisturbWatcher* doNotDisturb_;
    ScreenLockWatcher* screenLock_;
    FullScreenWatcher* fullScreen_ = nullptr; // none without X11
};
