#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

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

class QMenu;

// Shows the tray icon's menu to StatusNotifier hosts (com.canonical.dbusmenu)
// in place of Qt's own export of it, which turns the first '&' of a caption
// into the mnemonic mark: "Settings && About" would read "Settings _& About".
// The QMenu itself, shown on an XEmbed tray, is left as it is.
class StatusNotifierMenu : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit StatusNotifierMenu(QMenu* menu, QObject* parent = nullptr);
    ~StatusNotifierMenu() override;

    // Takes over the menu's object path from Qt's StatusNotifierItems of this
    // process, on the connections Qt opened for them; call it after the
    // QSystemTrayIcon is shown. False when there is none (an XEmbed tray).
    bool install();

    // A Qt caption ("&&" a literal '&', "&x" the mnemonic x) in dbusmenu's
    // escaping ('_' marks the mnemonic, "__" is a literal '_').
    static QString label(const QString& caption);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QVariantMap properties(int id) const;
    void layoutChanged();

    QMenu* menu_;
    QStringList connections_;
    uint revision_ = 1;
};
