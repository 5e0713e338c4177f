#pragma once

#include <QObject>

#include <vector>

class DBusFlag;

// Whether the user is away: the screen saver's lock is up (the freedesktop
// and GNOME screen savers on the session bus, GetActive and ActiveChanged),
// or, where neither is there, logind calls this session locked; and in any
// case when logind says this session is not the active one (another user's
// in front). Followed by the services' own signals.
class ScreenLockWatcher : public QObject {
    Q_OBJECT
public:
    explicit ScreenLockWatcher(QObject* parent = nullptr);

    bool away() const;

signals:
    void changed();

private:
    void followSession(const QString& path);

    std::vector<DBusFlag*> screenSavers_;
    DBusFlag* locked_ = nullptr; // logind's, for this session
    DBusFlag* active_ = nullptr;
};
