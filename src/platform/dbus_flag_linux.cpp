/*
 * Keeps present_ and value_ in step with one boolean on D-Bus. A factory fills in how the state is
 * read, then start() subscribes to the change signal, watches the service's owner and makes one
 * blocking read; later reads are asynchronous. Replies go through answered() and signals through
 * onSignal(), and both end in set(), which emits changed() only on a real difference.
 */
#include "dbus_flag_linux.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kFirstAnswerMs = 1000;

// A boolean, as such or inside a variant; anything else is false.
bool asBool(QVariant value) {
    // A property's value travels wrapped in a D-Bus variant, so one layer is taken off before the
    // type is looked at.
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // The type is checked first because toBool() alone would also turn a non-zero number or most
    // strings into true.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

DBusFlag::DBusFlag(const QDBusConnection& bus, const Place& place, QObject* parent)
    : QObject(parent), bus_(bus), place_(place) {}

DBusFlag* DBusFlag::property(const QDBusConnection& bus, const Place& place, const QString& name,
                             QObject* parent) {
    auto* flag = new DBusFlag(bus, place, parent);
    // Set before start(), whose first read tells a property from a method by whether property_ is
    // empty.
    flag->property_ = name;
    flag->start(kProperties, QStringLiteral("PropertiesChanged"));
    return flag;
}

DBusFlag* DBusFlag::method(const QDBusConnection& bus, const Place& place, const QString& method,
                           const QString& signal, const QVariantList& arguments, QObject* parent) {
    auto* flag = new DBusFlag(bus, place, parent);
    flag->method_ = method;
    flag->arguments_ = arguments;
    flag->start(place.interface, signal);
    return flag;
}

void DBusFlag::start(const QString& signalInterface, const QString& signal) {
    // Without a bus the flag stays not present and false for good: nothing here tries to connect
    // again.
    if (!bus_.isConnected())
        return;
    // Subscribed before the first read, so that a change falling between the two is still told.
    bus_.connect(place_.service, place_.path, signalInterface, signal, this,
                 SLOT(onSignal(QDBusMessage)));
    // Gone: false; back (or a new one): read again.
    auto* watcher = new QDBusServiceWatcher(place_.service, bus_,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                if (owner.isEmpty())
                    set(false, false);
                else
                    read();
            });
    readNow();
}

QDBusMessage DBusFlag::readCall() const {
    QDBusMessage call =
        property_.isEmpty()
            ? QDBusMessage::createMethodCall(place_.service, place_.path, place_.interface, method_)
            : QDBusMessage::createMethodCall(place_.service, place_.path, kProperties,
                                             QStringLiteral("Get"));
    call.setArguments(property_.isEmpty() ? arguments_ : QVariantList{place_.interface, property_});
    // A notification server or a screen saver that is not running stays so.
    call.setAutoStartService(false);
    return call;
}

void DBusFlag::readNow() {
    // At start, before the first line can fall due; a service that is there
    // answers within milliseconds, one that is not at once.
    answered(bus_.call(readCall(), QDBus::Block, kFirstAnswerMs));
}

// Used once the event loop runs, so it must not block. The signal count is noted when the call is
// sent: if it was 3 then and is 4 when the reply comes, the reply is dropped, as the signal has
// already set a newer value.
void DBusFlag::read() {
    const unsigned seen = signals_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(readCall()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, seen](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (seen == signals_)
                    answered(done->reply());
            });
}

// An error, a timeout or an empty reply counts as the service not being there, which also resets
// the value to false.
void DBusFlag::answered(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        set(false, false);
    else
        set(true, asBool(reply.arguments().constFirst()));
}

void DBusFlag::onSignal(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (!property_.isEmpty()) {
        // PropertiesChanged(interface, changed, invalidated)
        if (args.size() < 3 || args[0].toString() != place_.interface)
            return;
        const QVariantMap changed = qdbus_cast<QVariantMap>(args[1]);
        const QStringList invalidated = qdbus_cast<QStringList>(args[2]);
        if (changed.contains(property_)) {
            ++signals_;
            set(true, asBool(changed.value(property_)));
        } else if (invalidated.contains(property_)) {
            read(); // told that it changed, not to what
        }
        return;
    }
    // The method's arguments first, then the value.
    if (args.size() != arguments_.size() + 1)
        return;
    // The signal may tell of other items too: with the arguments (channel, name), one that carries
    // another name is dropped here and leaves the value alone.
    for (qsizetype i = 0; i < arguments_.size(); ++i)
        if (args[i] != arguments_[i])
            return;
    ++signals_;
    set(true, asBool(args.constLast()));
}

void DBusFlag::set(bool present, bool value) {
    if (present == present_ && value == value_)
        return;
    // Both fields are stored before the signal goes out, so a directly connected slot already
    // reads the new state.
    present_ = present;
    value_ = value;
    emit changed();
}
