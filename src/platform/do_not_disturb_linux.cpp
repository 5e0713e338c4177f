/*
 * Gathers D-Bus flags and GSettings flags once, in the constructor, and on() is true as soon as
 * one of them asks for quiet. A change in any flag is passed on as changed(), which does not tell
 * whether the overall answer moved, so a listener has to call on() again.
 */
#include "do_not_disturb_linux.h"

#include "dbus_flag_linux.h"
#include "gsettings_flag_linux.h"

#include <QDBusConnection>

DoNotDisturbWatcher::DoNotDisturbWatcher(QObject* parent) : QObject(parent) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The D-Bus flags are made on every desktop: one whose service is not running reads false and
    // adds nothing.
    services_.push_back(DBusFlag::property(bus,
                                           {QStringLiteral("org.freedesktop.Notifications"),
                                            QStringLiteral("/org/freedesktop/Notifications"),
                                            QStringLiteral("org.freedesktop.Notifications")},
                                           QStringLiteral("Inhibited"), this));
    services_.push_back(DBusFlag::method(
        bus,
        {QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
         QStringLiteral("org.xfce.Xfconf")},
        QStringLiteral("GetProperty"), QStringLiteral("PropertyChanged"),
        {QStringLiteral("xfce4-notifyd"), QStringLiteral("/do-not-disturb")}, this));
    for (DBusFlag* service : services_)
        connect(service, &DBusFlag::changed, this, &DoNotDisturbWatcher::changed);

    // Each desktop's key on that desktop only: the schemas are often
    // installed beside other desktops, with whatever was set there once.
    const struct {
        const char* desktop; // as XDG_CURRENT_DESKTOP names it
        const char* schema;
        const char* key;
        // Needed because the keys differ in sense: show-banners means quiet when false,
        // do-not-disturb when true.
        bool quietWhen;
    } keys[] = {
        {"GNOME", "org.gnome.desktop.notifications", "show-banners", false},
        {"X-Cinnamon", "org.cinnamon.desktop.notifications", "display-notifications", false},
        {"MATE", "org.mate.NotificationDaemon", "do-not-disturb", true},
    };
    // The variable can hold several names: "ubuntu:GNOME" splits into two, and the second selects
    // the GNOME key.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const auto& key : keys) {
        if (!desktops.contains(QLatin1String(key.desktop), Qt::CaseInsensitive))
            continue;
        // A null result is skipped, so on() can use each stored flag unchecked.
        auto flag = GSettingsFlag::create(key.schema, key.key);
        if (!flag)
            continue;
        // Connected before the move below leaves flag empty.
        connect(flag.get(), &GSettingsFlag::changed, this, &DoNotDisturbWatcher::changed);
        settings_.push_back({std::move(flag), key.quietWhen});
    }
}

DoNotDisturbWatcher::~DoNotDisturbWatcher() = default;

bool DoNotDisturbWatcher::on() const {
    for (const DBusFlag* service : services_)
        if (service->value())
            return true;
    // With show-banners off, value() is false and equals quietWhen, so the answer is true.
    for (const Setting& setting : settings_)
        if (setting.flag->value() == setting.quietWhen)
            return true;
    return false;
}
