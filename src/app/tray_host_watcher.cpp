#include "tray_host_watcher.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
// Xlib last: its macros (None, Bool, Status) would spoil the Qt headers.
#include <X11/Xlib.h>

#include <cstdlib>
#include <functional>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

// The XEmbed tray of the X screen is whoever owns its _NET_SYSTEM_TRAY_S<n>
// selection. XFixes tells each new owner, so a tray started later is seen as
// it comes.
class TrayHostWatcher::XEmbedTray : public QAbstractNativeEventFilter {
public:
    // Null where there is no X server, or one without XFixes.
    static std::unique_ptr<XEmbedTray> watch(std::function<void()> found) {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return nullptr;
        const xcb_query_extension_reply_t* xfixes =
            xcb_get_extension_data(connection, &xcb_xfixes_id);
        if (!xfixes || !xfixes->present)
            return nullptr;
        // Each client states its version before using the extension.
        std::free(xcb_xfixes_query_version_reply(
            connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));

        const int screenNumber = x11->display() ? XDefaultScreen(x11->display()) : 0;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        if (!screens.data)
            return nullptr;
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr);
        if (!atom)
            return nullptr;
        std::unique_ptr<XEmbedTray> tray(
            new XEmbedTray(connection, screens.data->root, atom->atom,
                           static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
                           std::move(found)));
        std::free(atom);

        xcb_xfixes_select_selection_input(connection, tray->root_, tray->selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        QCoreApplication::instance()->installNativeEventFilter(tray.get());
        return tray;
    }

    ~XEmbedTray() override {
        xcb_xfixes_select_selection_input(connection_, root_, selection_, 0);
        xcb_flush(connection_);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Whether the selection has an owner now: a tray that was there first.
    bool owned() const {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
        const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
        std::free(reply);
        return owned;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != notifyType_)
            return false;
        const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
        if (notify->selection == selection_ && notify->owner != XCB_WINDOW_NONE)
            found_();
        return false; // the event is Qt's as well
    }

private:
    XEmbedTray(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t selection,
               uint8_t notifyType, std::function<void()> found)
        : connection_(connection), root_(root), selection_(selection), notifyType_(notifyType),
          found_(std::move(found)) {}

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t selection_;
    uint8_t notifyType_;
    std::function<void()> found_;
};

TrayHostWatcher::TrayHostWatcher(QObject* parent, const QDBusConnection& bus)
    : QObject(parent), bus_(bus) {}

TrayHostWatcher::~TrayHostWatcher() {
    stopWatching();
}

void TrayHostWatcher::start() {
    // Under Wayland alone there is no X server: only the bus is watched.
    // Told from inside the event filter, which must not go away under itself.
    xembed_ = XEmbedTray::watch([this] {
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
