#include "tray_host_watcher_linux.h"

#include "x11_selection_linux.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

TrayHostWatcher::TrayHostWatcher(QObject* parent, const QDBusConnection& bus)
    : QObject(parent), bus_(bus) {}

TrayHostWatcher::~TrayHostWatcher() {
    stopWatching();
}

void TrayHostWatcher::start() {
    // Under Wayland alone there is no X server: only the bus is watched.
    // Told from inside the event filter, which must not go away under itself.
    // The XEmbed tray of the X screen is whoever owns its _NET_SYSTEM_TRAY_S<n>
    // selection: a tray started later is seen as it comes.
    xembed_ = X11SelectionWatcher::watch("_NET_SYSTEM_TRAY_S", [this](bool owned) {
        if (owned)
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
    });
    watchStatusNotifierWatcher();
    if (xembed_ && xembed_->owned())
        report();
}

void TrayHostWatcher::watchStatusNotifierWatcher() {
    if (!bus_.isConnected())
        return;
    // A watcher may come up before its host (the panel) does, and say so
    // when the host registers.
    watchingSignal_ = bus_.connect(kWatcherService, kWatcherPath, kWatcherService,
                                   QStringLiteral("StatusNotifierHostRegistered"), this,
                                   SLOT(statusNotifierHostRegistered()));
    serviceWatcher_ = new QDBusServiceWatcher(kWatcherService, bus_,
                                              QDBusServiceWatcher::WatchForRegistration, this);
    connect(serviceWatcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &TrayHostWatcher::askStatusNotifierWatcher);
    askStatusNotifierWatcher(); // it may be there already
}

void TrayHostWatcher::askStatusNotifierWatcher() {
    if (found_)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false); // asks only one that runs; starts none
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QDBusVariant> reply = *done;
        done->deleteLater();
        // No watcher yet is an error reply: it is waited for.
        if (reply.isValid() && reply.value().variant().toBool())
            report();
    });
}

void TrayHostWatcher::statusNotifierHostRegistered() {
    report();
}

void TrayHostWatcher::report() {
    if (found_)
        return;
    found_ = true;
    stopWatching();
    emit hostFound();
}

void TrayHostWatcher::stopWatching() {
    xembed_.reset();
    if (watchingSignal_) {
        bus_.disconnect(kWatcherService, kWatcherPath, kWatcherService,
                        QStringLiteral("StatusNotifierHostRegistered"), this,
                        SLOT(statusNotifierHostRegistered()));
        watchingSignal_ = false;
    }
    if (serviceWatcher_) {
        serviceWatcher_->deleteLater(); // it may be the one calling
        serviceWatcher_ = nullptr;
    }
}
