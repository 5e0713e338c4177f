#pragma once

#include <QDBusConnection>
#include <QObject>

#include <memory>

class X11SelectionWatcher;

class QDBusServiceWatcher;

// Tells, once, that something can show a tray icon: an XEmbed tray owning
// the X screen's tray selection, or a StatusNotifierWatcher on the session
// bus with a host registered. Qt decides once per process, when the first
// icon is made, which kind of icon to make; an icon made before the desktop's
// tray is up (at login) would never be seen. Waits on the X server's and the
// bus's own notices, never by polling, and asks Qt nothing about the tray.
class TrayHostWatcher : public QObject {
    Q_OBJECT
public:
    // Watches for a StatusNotifierWatcher on the given bus.
    explicit TrayHostWatcher(QObject* parent = nullptr,
                             const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~TrayHostWatcher() override;

    // Starts watching; hostFound() may come before this returns.
    void start();
    bool found() const { return found_; }

signals:
    void hostFound();

private slots:
    void askStatusNotifierWatcher();
    void statusNotifierHostRegistered();

private:
    void watchStatusNotifierWatcher();
    void report();
    void stopWatching();

    QDBusConnection bus_;
    std::unique_ptr<X11SelectionWatcher> xembed_;
    QDBusServiceWatcher* serviceWatcher_ = nullptr;
    bool watchingSignal_ = false;
    bool found_ = false;
};
