#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

class TrayHostWatcher;

// On a desktop that shows no tray icons (GNOME without an AppIndicator
// extension, some Wayland compositors) the program could never be reached.
// When no tray has come some seconds after the start, one desktop
// notification says how to reach the settings; nothing when a tray comes in
// time, and never a second one in a run.
class NoTrayNotice : public QObject {
    Q_OBJECT
public:
    NoTrayNotice(TrayHostWatcher& trayHost, int delayMs = 10000,
                 const QDBusConnection& bus = QDBusConnection::sessionBus(),
                 QObject* parent = nullptr);

private:
    void tell();

    TrayHostWatcher& trayHost_;
    QDBusConnection bus_;
    QTimer timer_;
};
