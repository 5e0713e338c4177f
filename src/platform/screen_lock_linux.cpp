/*
 * Merges several D-Bus flags into the one answer of away(). The constructor sets up the screen
 * saver flags first, then asks logind which session this process belongs to and hands its path to
 * followSession(). A change in one of the flags is passed on as changed(), which carries no state,
 * so a listener has to call away() again.
 */
#include "screen_lock_linux.h"

#include "dbus_flag_linux.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace {

const QString kLogin = QStringLiteral("org.freedesktop.login1");
// The longest the constructor can block on logind's answer, in milliseconds.
constexpr int kAnswerMs = 1000;

} // namespace

ScreenLockWatcher::ScreenLockWatcher(QObject* parent) : QObject(parent) {
    const QDBusConnection session = QDBusConnection::sessionBus();
    for (const char* name : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"}) {
        const QString service = QString::fromLatin1(name);
        // The object path mirrors the name: org.gnome.ScreenSaver gives /org/gnome/ScreenSaver.
        // The replacement runs on a copy, since it edits in place and the service name is still
        // needed.
        const QString path = QLatin1Char('/') + QString(service).replace(QLatin1Char('.'), '/');
        screenSavers_.push_back(DBusFlag::method(session, {service, path, service},
                                                 QStringLiteral("GetActive"),
                                                 QStringLiteral("ActiveChanged"), {}, this));
        connect(screenSavers_.back(), &DBusFlag::changed, this, &ScreenLockWatcher::changed);
    }

    // This process's session, on the system bus.
    QDBusConnection system = QDBusConnection::systemBus();
    if (!system.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kLogin, QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"));
    call.setArguments({static_cast<uint>(QCoreApplication::applicationPid())});
    call.setAutoStartService(false);
    // At once, as the screen savers' states are read.
    const QDBusReply<QDBusObjectPath> reply = system.call(call, QDBus::Block, kAnswerMs);
    // On an error or timeout locked_ and active_ stay null, and away() goes by the screen savers
    // alone.
    if (reply.isValid())
        followSession(reply.value().path());
}

void ScreenLockWatcher::followSession(const QString& path) {
    const QDBusConnection system = QDBusConnection::systemBus();
    const DBusFlag::Place session{kLogin, path, QStringLiteral("org.freedesktop.login1.Session")};
    locked_ = DBusFlag::property(system, session, QStringLiteral("LockedHint"), this);
    active_ = DBusFlag::property(system, session, QStringLiteral("Active"), this);
    connect(locked_, &DBusFlag::changed, this, &ScreenLockWatcher::changed);
    connect(active_, &DBusFlag::changed, this, &ScreenLockWatcher::changed);
}

bool ScreenLockWatcher::away() const {
    bool screenSaver = false;
    for (const DBusFlag* saver : screenSavers_) {
        if (saver->value())
            return true;
        screenSaver = screenSaver || saver->present();
    }
    // An absent flag must not read as an inactive session, hence present() before value().
    if (active_ && active_->present() && !active_->value())
        return true;
    // A screen saver that is present and unlocked overrules a LockedHint of true.
    return !screenSaver && locked_ && locked_->value();
}
