#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>

class QDBusMessage;

// One yes-or-no state that a desktop service keeps on D-Bus, read once when
// the service is there (at once when made, so that the state is known before
// the first line falls due) and then followed by its change signal: nothing
// is polled. False while the service is not there; a service that is not
// running is never started for it.
class DBusFlag : public QObject {
    Q_OBJECT
public:
    // Where the state is, and how it is read and told.
    struct Place {
        QString service;
        QString path;
        QString interface;
    };

    // A property of the object, followed by PropertiesChanged.
    static DBusFlag* property(const QDBusConnection& bus, const Place& place, const QString& name,
                              QObject* parent);
    // What a method returns (a boolean, or a variant holding one), followed
    // by a signal whose arguments are the method's, then the new value:
    // GetActive() and ActiveChanged(b), or GetProperty(channel, name) and
    // PropertyChanged(channel, name, v).
    static DBusFlag* method(const QDBusConnection& bus, const Place& place, const QString& method,
                            const QString& signal, const QVariantList& arguments, QObject* parent);

    // The service has an owner on the bus and answered.
    bool present() const { return present_; }
    bool value() const { return value_; }

signals:
    void changed();

private slots:
    void onSignal(const QDBusMessage& message);

private:
    DBusFlag(const QDBusConnection& bus, const Place& place, QObject* parent);
    void start(const QString& signalInterface, const QString& signal);
    QDBusMessage readCall() const;
    void readNow();
    void read();
    void answered(const QDBusMessage& reply);
    void set(bool present, bool value);

    QDBusConnection bus_;
    Place place_;
    QString property_; // for a property
    QString method_;   // for a method
    QVariantList arguments_;
    // A signal that came after a read was sent is newer than its answer.
    unsigned signals_ = 0;
    bool present_ = false;
    bool value_ = false;
};
