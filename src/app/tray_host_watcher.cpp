/*
 * Helps a tray icon onto the desktop in two separate ways. TrayHostWatcher waits for something
 * that can show the icon, watching the X screen's tray selection and the StatusNotifierWatcher bus
 * service side by side; whichever answers first leads to a single hostFound(), after which both
 * watches are taken down. StatusNotifierMenu replaces the menu object Qt exports on the tray
 * item's bus connection: it answers the dbusmenu calls itself from the live QMenu, and turns
 * clicks sent by the panel into triggered actions.
 */
#include "tray_host_watcher.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMenu>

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
        // Walks to the display's default screen. The rem > 1 test keeps the iterator from running
        // past the last screen, whatever the number.
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        if (!screens.data)
            return nullptr;
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
        // With only_if_exists at 0 the atom is created if need be, so the wait works on a server
        // where no tray has run yet.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr);
        if (!atom)
            return nullptr;
        // The server hands out extension event numbers at run time, so the number to look for is
        // the extension's first event plus the notice's own offset.
        std::unique_ptr<XEmbedTray> tray(
            new XEmbedTray(connection, screens.data->root, atom->atom,
                           static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
                           std::move(found)));
        std::free(atom);

        // Only new owners are asked for, since a tray that goes away is no news to a wait for the
        // first one.
        xcb_xfixes_select_selection_input(connection, tray->root_, tray->selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        QCoreApplication::instance()->installNativeEventFilter(tray.get());
        return tray;
    }

    // Ends the subscription with an empty mask and flushes it, as no reply is awaited that would
    // send it. The filter is taken out before the object goes, so Qt is not left calling a dead
    // one.
    ~XEmbedTray() override {
        xcb_xfixes_select_selection_input(connection_, root_, selection_, 0);
        xcb_flush(connection_);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Whether the selection has an owner now: a tray that was there first.
    bool owned() const {
        // Blocks for one round trip. A null reply, from a failed request, is read as no owner.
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
        // The high bit of the type is set on events another client sent and is not part of the
        // number.
        if ((event->response_type & 0x7f) != notifyType_)
            return false;
        const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
        // An owner of None means the selection was given up, which is no tray.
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

// Subscribes first and asks for the present state second, in both ways of looking, so a host that
// comes up between the two steps is still noticed. One seen twice does no harm, as report() lets
// only the first through.
void TrayHostWatcher::start() {
    // Under Wayland alone there is no X server: only the bus is watched.
    // Told from inside the event filter, which must not go away under itself.
    xembed_ = XEmbedTray::watch([this] {
        QMetaObject::invokeMethod(
            this, [this] { report(); }, Qt::QueuedConnection);
    });
    watchStatusNotifierWatcher();
    // Asked last: report() takes down both watches, so the bus watch has to be in place by now or
    // it would be set up after the search had ended. hostFound() can thus be emitted before
    // start() returns, and its receivers must be connected earlier.
    if (xembed_ && xembed_->owned())
        report();
}

void TrayHostWatcher::watchStatusNotifierWatcher() {
    // Without a bus connection only the X selection is left to wait for.
    if (!bus_.isConnected())
        return;
    // A watcher may come up before its host (the panel) does, and say so
    // when the host registers.
    watchingSignal_ = bus_.connect(kWatcherService, kWatcherPath, kWatcherService,
                                   QStringLiteral("StatusNotifierHostRegistered"), this,
                                   SLOT(statusNotifierHostRegistered()));
    // Covers a watcher service that starts later: each registration asks it anew whether it has a
    // host.
    serviceWatcher_ = new QDBusServiceWatcher(kWatcherService, bus_,
                                              QDBusServiceWatcher::WatchForRegistration, this);
    connect(serviceWatcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &TrayHostWatcher::askStatusNotifierWatcher);
    askStatusNotifierWatcher(); // it may be there already
}

// Asks the running watcher, without blocking, whether a host is registered with it. It may run
// several times, once from the set-up and again for each registration of the service; after a find
// it does nothing.
void TrayHostWatcher::askStatusNotifierWatcher() {
    if (found_)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false); // asks only one that runs; starts none
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    // With this as context the lambda is not called once the watcher object is gone. A reply that
    // arrives after the other way has found a tray ends in report(), which ignores it.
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

// Both ways of looking end here. found_ is set before anything else, so later notices, queued
// calls and replies return at once and hostFound() goes out a single time.
void TrayHostWatcher::report() {
    if (found_)
        return;
    found_ = true;
    stopWatching();
    emit hostFound();
}

// May run twice, after a find and again from the destructor, so each part is cleared or checked
// and the second run finds nothing to undo.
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

// The menu's layout and properties as dbusmenu sends them.
namespace dbusmenu {

// (ia{sv}av): an entry, its properties and its children.
struct Node {
    // 0 is the menu itself; its entries count from 1.
    int id = 0;
    QVariantMap properties;
    QList<Node> children;
};

// (ia{sv}): an entry's properties.
struct Properties {
    int id = 0;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& arg, const Node& node) {
    arg.beginStructure();
    arg << node.id << node.properties;
    // The element type is named so that an entry without children still writes a correctly typed
    // empty array.
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    // The signature has children as variants (av), not as nested structures, so each one is
    // wrapped. Writing the wrapped node comes back to this operator for the next level.
    for (const Node& child : node.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

// Registering a type with QtDBus takes both directions, so the reading operator is needed although
// the menu only sends nodes.
const QDBusArgument& operator>>(const QDBusArgument& arg, Node& node) {
    arg.beginStructure();
    arg >> node.id >> node.properties;
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        // A structure inside a variant arrives still undecoded; the cast decodes it through this
        // same operator, level by level.
        node.children.append(qdbus_cast<Node>(child.variant()));
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const Properties& item) {
    arg.beginStructure();
    arg << item.id << item.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, Properties& item) {
    arg.beginStructure();
    arg >> item.id >> item.properties;
    arg.endStructure();
    return arg;
}

const QString kInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Where Qt's StatusNotifierItem says its menu is.
const QString kPath = QStringLiteral("/MenuBar");

// clang-format off
const char kIntrospection[] = R"xml(<interface name="com.canonical.dbusmenu">
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconThemePath" type="as" access="read"/>
  <method name="GetLayout">
    <arg type="i" name="parentId" direction="in"/>
    <arg type="i" name="recursionDepth" direction="in"/>
    <arg type="as" name="propertyNames" direction="in"/>
    <arg type="u" name="revision" direction="out"/>
    <arg type="(ia{sv}av)" name="layout" direction="out"/>
  </method>
  <method name="GetGroupProperties">
    <arg type="ai" name="ids" direction="in"/>
    <arg type="as" name="propertyNames" direction="in"/>
    <arg type="a(ia{sv})" name="properties" direction="out"/>
  </method>
  <method name="GetProperty">
    <arg type="i" name="id" direction="in"/>
    <arg type="s" name="name" direction="in"/>
    <arg type="v" name="value" direction="out"/>
  </method>
  <method name="Event">
    <arg type="i" name="id" direction="in"/>
    <arg type="s" name="eventId" direction="in"/>
    <arg type="v" name="data" direction="in"/>
    <arg type="u" name="timestamp" direction="in"/>
  </method>
  <method name="EventGroup">
    <arg type="a(isvu)" name="events" direction="in"/>
    <arg type="ai" name="idErrors" direction="out"/>
  </method>
  <method name="AboutToShow">
    <arg type="i" name="id" direction="in"/>
    <arg type="b" name="needUpdate" direction="out"/>
  </method>
  <method name="AboutToShowGroup">
    <arg type="ai" name="ids" direction="in"/>
    <arg type="ai" name="updatesNeeded" direction="out"/>
    <arg type="ai" name="idErrors" direction="out"/>
  </method>
  <signal name="ItemsPropertiesUpdated">
    <arg type="a(ia{sv})" name="updatedProps"/>
    <arg type="a(ias)" name="removedProps"/>
  </signal>
  <signal name="LayoutUpdated">
    <arg type="u" name="revision"/>
    <arg type="i" name="parent"/>
  </signal>
  <signal name="ItemActivationRequested">
    <arg type="i" name="id"/>
    <arg type="u" name="timestamp"/>
  </signal>
</interface>
)xml";
// clang-format on

} // namespace dbusmenu

// The macro specialises a Qt template and so has to stand outside the dbusmenu namespace.
Q_DECLARE_METATYPE(dbusmenu::Node)
Q_DECLARE_METATYPE(dbusmenu::Properties)

StatusNotifierMenu::StatusNotifierMenu(QMenu* menu, QObject* parent)
    : QDBusVirtualObject(parent), menu_(menu) {
    // QtDBus can only send types it has been told of, so this comes before any reply. The list is
    // a type of its own and is registered separately.
    qDBusRegisterMetaType<dbusmenu::Node>();
    qDBusRegisterMetaType<dbusmenu::Properties>();
    qDBusRegisterMetaType<QList<dbusmenu::Properties>>();
    // Follows the actions the menu has at this moment, so the menu should be filled before this
    // object is made.
    const auto actions = menu_->actions();
    for (QAction* action : actions)
        connect(action, &QAction::changed, this, &StatusNotifierMenu::layoutChanged);
}

// Takes the object off every connection install() put it on; each is looked up again by its name.
StatusNotifierMenu::~StatusNotifierMenu() {
    for (const QString& name : std::as_const(connections_))
        QDBusConnection(name).unregisterObject(dbusmenu::kPath);
}

// Puts this object in the place of Qt's menu on each tray connection found, and returns whether it
// stands on at least one. It can be called again: connections already taken are skipped and still
// count towards the result.
bool StatusNotifierMenu::install() {
    // Qt opens one connection per tray icon, named after the item's service.
    for (int n = 1; n <= 16; ++n) {
        // For process 4321 the first name tried is org.kde.StatusNotifierItem-4321-1.
        const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(n);
        // Only looks up an existing connection by name. An unknown name gives an unconnected
        // object, which the next test passes over.
        QDBusConnection connection(name);
        if (connections_.contains(name) || !connection.isConnected() ||
            !connection.objectRegisteredAt(dbusmenu::kPath))
            continue;
        // A path holds one object, so Qt's has to leave before this one can be registered there.
        connection.unregisterObject(dbusmenu::kPath);
        if (connection.registerVirtualObject(dbusmenu::kPath, this))
            connections_.append(name);
    }
    return !connections_.isEmpty();
}

// Turns Qt's mnemonic marks into dbusmenu's, where an underscore marks the access key and a
// doubled one stands for itself. "&Next" becomes "_Next", "a_b" becomes "a__b" and "A && B"
// becomes "A & B". A lone ampersand at the end is dropped.
QString StatusNotifierMenu::label(const QString& caption) {
    QString text;
    bool markDone = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == u'_') {
            text += QStringLiteral("__");
        } else if (c != u'&') {
            text += c;
        } else if (i + 1 < caption.size()) {
            ++i;
            if (caption[i] == u'&') {
                text += u'&';
            } else {
                // Only the first mark is kept: "&Go &On" becomes "_Go On".
                if (!markDone)
                    text += u'_';
                markDone = true;
                text += caption[i] == u'_' ? QStringLiteral("__") : QString(caption[i]);
            }
        }
    }
    return text;
}

// An id is a position, not a lasting name: 0 is the menu and n its nth action, looked up afresh on
// each call. With three actions, ids 1 to 3 give an entry's properties and 4 an empty map.
QVariantMap StatusNotifierMenu::properties(int id) const {
    if (id == 0)
        return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    const auto actions = menu_->actions();
    if (id < 0 || id > actions.size())
        return {};
    const QAction* action = actions[id - 1];
    if (action->isSeparator())
        return {{QStringLiteral("type"), QStringLiteral("separator")},
                {QStringLiteral("visible"), action->isVisible()}};
    return {{QStringLiteral("label"), label(action->text())},
            {QStringLiteral("enabled"), action->isEnabled()},
            {QStringLiteral("visible"), action->isVisible()}};
}

// Runs whenever a followed action changes, in its text or enabled state for instance. The revision
// rises once per change, and every connection is told the same number.
void StatusNotifierMenu::layoutChanged() {
    ++revision_;
    for (const QString& name : std::as_const(connections_)) {
        QDBusMessage signal = QDBusMessage::createSignal(dbusmenu::kPath, dbusmenu::kInterface,
                                                         QStringLiteral("LayoutUpdated"));
        // The second value is the parent whose layout changed; 0, the root, has the panel read the
        // whole menu again.
        signal << revision_ << 0;
        QDBusConnection(name).send(signal);
    }
}

QString StatusNotifierMenu::introspect(const QString&) const {
    return QString::fromLatin1(dbusmenu::kIntrospection);
}

// Answers every call to the menu's path, since a virtual object gets raw messages instead of
// having its slots called. True means a reply was sent; false leaves the message to QtDBus as not
// handled.
bool StatusNotifierMenu::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    const QString member = message.member();
    const QVariantList args = message.arguments();
    const auto entryCount = static_cast<int>(menu_->actions().size());
    // Returns true so that each branch can send its answer and leave in one statement.
    const auto reply = [&](const QVariantList& values) {
        connection.send(message.createReply(values));
        return true;
    };

    if (message.interface() == dbusmenu::kProperties) {
        // The version is unsigned to match the type "u" in the introspection text.
        const QVariantMap all{{QStringLiteral("Version"), 3u},
                              {QStringLiteral("TextDirection"), QStringLiteral("ltr")},
                              {QStringLiteral("Status"), QStringLiteral("normal")},
                              {QStringLiteral("IconThemePath"), QStringList()}};
        if (member == QLatin1String("GetAll"))
            return reply({all});
        // The arguments of Get are the interface and then the property, hence args[1]. The value
        // goes out wrapped, as the method returns a variant.
        if (member == QLatin1String("Get") && args.size() == 2 && all.contains(args[1].toString()))
            return reply({QVariant::fromValue(QDBusVariant(all[args[1].toString()]))});
        return false;
    }
    // D-Bus lets a method call leave out its interface, so an empty one is accepted and judged by
    // the member name alone.
    if (message.interface() != dbusmenu::kInterface && !message.interface().isEmpty())
        return false;

    if (member == QLatin1String("GetLayout")) {
        // The tree is one level deep: three actions give the root with children 1 to 3, each with
        // an empty child list. The revision sent along is the one layoutChanged() last announced.
        dbusmenu::Node root{0, properties(0), {}};
        for (int id = 1; id <= entryCount; ++id)
            root.children.append({id, properties(id), {}});
        return reply({revision_, QVariant::fromValue(root)});
    }
    if (member == QLatin1String("GetGroupProperties") && !args.isEmpty()) {
        QList<dbusmenu::Properties> items;
        // Ids outside the menu are left out of the answer without an error: with three entries,
        // asking for 0, 2 and 7 returns two items.
        for (int id : qdbus_cast<QList<int>>(args[0]))
            if (id >= 0 && id <= entryCount)
                items.append({id, properties(id)});
        return reply({QVariant::fromValue(items)});
    }
    if (member == QLatin1String("GetProperty") && args.size() == 2)
        return reply({QVariant::fromValue(
            QDBusVariant(properties(args[0].toInt()).value(args[1].toString())))});
    if (member == QLatin1String("Event") && args.size() >= 2) {
        // Event kinds other than "clicked", and ids that match no entry, trigger nothing but still
        // get their empty reply.
        const int id = args[0].toInt();
        // Answered once the handler has run, as Qt's own menu does.
        if (args[1].toString() == QLatin1String("clicked") && id >= 1 && id <= entryCount)
            menu_->actions()[id - 1]->trigger();
        return reply({});
    }
    if (member == QLatin1String("EventGroup") && !args.isEmpty()) {
        // (isvu) each: only the clicks matter.
        QList<int> unknown;
        const QDBusArgument events = args[0].value<QDBusArgument>();
        // Clicks are collected while reading and acted on afterwards, so no handler runs while the
        // message is half read. They are triggered in the order they were sent.
        QList<QPair<int, QString>> clicks;
        events.beginArray();
        while (!events.atEnd()) {
            int id = 0;
            QString kind;
            QDBusVariant data;
            uint timestamp = 0;
            events.beginStructure();
            events >> id >> kind >> data >> timestamp;
            events.endStructure();
            // Id 0 passes as known, being the menu itself. It has no action behind it, so the loop
            // below needs its own id >= 1 test, or it would index the list at -1.
            if (id < 0 || id > entryCount)
                unknown.append(id);
            else
                clicks.append({id, kind});
        }
        events.endArray();
        for (const auto& [id, kind] : std::as_const(clicks))
            if (kind == QLatin1String("clicked") && id >= 1)
                menu_->actions()[id - 1]->trigger();
        return reply({QVariant::fromValue(unknown)});
    }
    // No update is needed before showing, because changes to the actions are announced by
    // LayoutUpdated as they happen.
    if (member == QLatin1String("AboutToShow"))
        return reply({false});
    // Two empty lists: no menu needs an update, and no id is reported as unknown.
    if (member == QLatin1String("AboutToShowGroup"))
        return reply({QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>())});
    return false;
}
