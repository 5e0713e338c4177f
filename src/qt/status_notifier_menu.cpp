/*
 * Answers a tray host's D-Bus calls about a menu straight from a live QMenu, so captions reach the
 * host with the escaping made here. Entries are numbered by position: 0 is the root and n is the
 * menu's action n - 1, a numbering that properties() and handleMessage() must share. Once the tray
 * icon is shown, install() puts this object at the menu path on Qt's connections and remembers
 * their names. Incoming calls then arrive in handleMessage(), which builds replies from
 * properties() and label(). When an action changes, layoutChanged() raises the revision and
 * signals it on the remembered connections, so the host can fetch the layout again.
 */
#include "status_notifier_menu.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMenu>

// The menu's layout and properties as dbusmenu sends them.
namespace dbusmenu {

// (ia{sv}av): an entry, its properties and its children.
struct Node {
    int id = 0;
    QVariantMap properties;
    QList<Node> children;
};

// (ia{sv}): an entry's properties.
struct Properties {
    int id = 0;
    QVariantMap properties;
};

// Children are wrapped in variants because a D-Bus signature cannot contain itself: (ia{sv}av)
// stays finite at any depth. The element type is named before the loop, so an entry without
// children still writes a well-formed empty array.
QDBusArgument& operator<<(QDBusArgument& arg, const Node& node) {
    arg.beginStructure();
    arg << node.id << node.properties;
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    for (const Node& child : node.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

// Mirrors the writer, as registering the type with Qt D-Bus needs both directions. Each child
// comes out of its variant through qdbus_cast, which calls this operator again for the next level.
// Children are appended, so the node passed in should start without any.
const QDBusArgument& operator>>(const QDBusArgument& arg, Node& node) {
    arg.beginStructure();
    arg >> node.id >> node.properties;
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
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

// Stands outside the namespace because the macro specialises a Qt template that lives in the
// global one.
Q_DECLARE_METATYPE(dbusmenu::Node)
Q_DECLARE_METATYPE(dbusmenu::Properties)

StatusNotifierMenu::StatusNotifierMenu(QMenu* menu, QObject* parent)
    : QDBusVirtualObject(parent), menu_(menu) {
    // Qt D-Bus can marshal a custom type only after its registration, so this comes before any
    // reply can be sent. The list is a type of its own and needs its own call.
    qDBusRegisterMetaType<dbusmenu::Node>();
    qDBusRegisterMetaType<dbusmenu::Properties>();
    qDBusRegisterMetaType<QList<dbusmenu::Properties>>();
    // The menu must be filled before this object is made: the actions it holds now are the ones
    // whose changes get announced.
    const auto actions = menu_->actions();
    for (QAction* action : actions)
        connect(action, &QAction::changed, this, &StatusNotifierMenu::layoutChanged);
}

StatusNotifierMenu::~StatusNotifierMenu() {
    for (const QString& name : std::as_const(connections_))
        QDBusConnection(name).unregisterObject(dbusmenu::kPath);
}

// May be called again: a connection already taken over is skipped, and the result stays true if an
// earlier call succeeded.
bool StatusNotifierMenu::install() {
    // Qt opens one connection per tray icon, named after the item's service.
    for (int n = 1; n <= 16; ++n) {
        const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(n);
        // This constructor opens nothing; it looks up an existing connection by name, and an
        // unknown name gives one that is not connected.
        QDBusConnection connection(name);
        if (connections_.contains(name) || !connection.isConnected() ||
            !connection.objectRegisteredAt(dbusmenu::kPath))
            continue;
        // A path holds one object at a time, so Qt's menu has to leave before this one can be
        // registered there.
        connection.unregisterObject(dbusmenu::kPath);
        if (connection.registerVirtualObject(dbusmenu::kPath, this))
            connections_.append(name);
    }
    return !connections_.isEmpty();
}

// Traced: "Save && E&xit_now" becomes "Save & E_xit__now". The mnemonic mark is written once, so a
// later single '&' is dropped and its letter kept: "&A&B" gives "_AB". An '&' at the very end has
// nothing to mark and vanishes.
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
                if (!markDone)
                    text += u'_';
                markDone = true;
                // The marked character is consumed here, past the test for '_' above, so it needs
                // its own doubling.
                text += caption[i] == u'_' ? QStringLiteral("__") : QString(caption[i]);
            }
        }
    }
    return text;
}

QVariantMap StatusNotifierMenu::properties(int id) const {
    if (id == 0)
        return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    const auto actions = menu_->actions();
    // Ids start at 1, so the upper bound is inclusive: with 3 actions, id 3 is actions[2] and id 4
    // gives an empty map.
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

void StatusNotifierMenu::layoutChanged() {
    ++revision_;
    for (const QString& name : std::as_const(connections_)) {
        QDBusMessage signal = QDBusMessage::createSignal(dbusmenu::kPath, dbusmenu::kInterface,
                                                         QStringLiteral("LayoutUpdated"));
        // The argument types must match the announced signature (ui): revision_ is unsigned and
        // the parent a plain int. Parent 0 is the root, so the change covers the whole menu.
        signal << revision_ << 0;
        QDBusConnection(name).send(signal);
    }
}

QString StatusNotifierMenu::introspect(const QString&) const {
    return QString::fromLatin1(dbusmenu::kIntrospection);
}

// Returning true means an answer was sent; false leaves the call to Qt, which sends the caller an
// error.
bool StatusNotifierMenu::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    const QString member = message.member();
    const QVariantList args = message.arguments();
    const auto entryCount = static_cast<int>(menu_->actions().size());
    const auto reply = [&](const QVariantList& values) {
        connection.send(message.createReply(values));
        return true;
    };

    if (message.interface() == dbusmenu::kProperties) {
        // The value types follow the introspection text, hence 3u for a property of type u.
        const QVariantMap all{
            {QStringLiteral("Version"), 3u},
            {QStringLiteral("TextDirection"), QGuiApplication::layoutDirection() == Qt::RightToLeft
                                                  ? QStringLiteral("rtl")
                                                  : QStringLiteral("ltr")},
            {QStringLiteral("Status"), QStringLiteral("normal")},
            {QStringLiteral("IconThemePath"), QStringList()}};
        if (member == QLatin1String("GetAll"))
            return reply({all});
        if (member == QLatin1String("Get") && args.size() == 2 && all.contains(args[1].toString()))
            return reply({QVariant::fromValue(QDBusVariant(all[args[1].toString()]))});
        return false;
    }
    // D-Bus lets a caller leave the interface out, so an empty one is accepted as this menu's.
    if (message.interface() != dbusmenu::kInterface && !message.interface().isEmpty())
        return false;

    if (member == QLatin1String("GetLayout")) {
        // The whole menu is sent whatever parent, depth or property names were asked for. It is
        // one level deep, so the entries' own child lists are empty.
        dbusmenu::Node root{0, properties(0), {}};
        for (int id = 1; id <= entryCount; ++id)
            root.children.append({id, properties(id), {}});
        return reply({revision_, QVariant::fromValue(root)});
    }
    if (member == QLatin1String("GetGroupProperties") && !args.isEmpty()) {
        QList<dbusmenu::Properties> items;
        // Ids outside the menu are left out of the answer; 0, the root, is allowed.
        for (int id : qdbus_cast<QList<int>>(args[0]))
            if (id >= 0 && id <= entryCount)
                items.append({id, properties(id)});
        return reply({QVariant::fromValue(items)});
    }
    if (member == QLatin1String("GetProperty") && args.size() == 2)
        return reply({QVariant::fromValue(
            QDBusVariant(properties(args[0].toInt()).value(args[1].toString())))});
    if (member == QLatin1String("Event") && args.size() >= 2) {
        const int id = args[0].toInt();
        // Answered once the handler has run, as Qt's own menu does.
        if (args[1].toString() == QLatin1String("clicked") && id >= 1 && id <= entryCount)
            menu_->actions()[id - 1]->trigger();
        return reply({});
    }
    if (member == QLatin1String("EventGroup") && !args.isEmpty()) {
        // (isvu) each: only the clicks matter.
        QList<int> unknown;
        // A compound argument arrives still marshalled, so the array is unpacked by hand. Fields
        // are read in wire order, which is why data and timestamp are taken out though nothing
        // uses them.
        const QDBusArgument events = args[0].value<QDBusArgument>();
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
            // With 3 entries, events for ids 0, 2 and 7 put 7 in the error list; 2 is triggered if
            // its kind is "clicked", and 0 is accepted without effect.
            if (id < 0 || id > entryCount)
                unknown.append(id);
            else
                clicks.append({id, kind});
        }
        events.endArray();
        // Handlers run after the array is fully read and before the reply is sent.
        for (const auto& [id, kind] : std::as_const(clicks))
            if (kind == QLatin1String("clicked") && id >= 1)
                menu_->actions()[id - 1]->trigger();
        return reply({QVariant::fromValue(unknown)});
    }
    // No update is asked for on opening, since layoutChanged() announces changes to the watched
    // actions as they happen.
    if (member == QLatin1String("AboutToShow"))
        return reply({false});
    if (member == QLatin1String("AboutToShowGroup"))
        return reply({QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>())});
    return false;
}
