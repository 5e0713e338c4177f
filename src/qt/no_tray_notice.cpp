#include "no_tray_notice.h"

#include "program_texts.h"
#include "translations.h"
#include "tray_host_watcher_linux.h"

#include <QDBusMessage>

NoTrayNotice::NoTrayNotice(TrayHostWatcher& trayHost, int delayMs, const QDBusConnection& bus,
                           QObject* parent)
    : QObject(parent), trayHost_(trayHost), bus_(bus) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &NoTrayNotice::tell);
    connect(&trayHost_, &TrayHostWatcher::hostFound, &timer_, &QTimer::stop);
    if (!trayHost_.found())
        timer_.start(delayMs);
}

void NoTrayNotice::tell() {
    if (trayHost_.found() || !bus_.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QString name = translated("TForm1", elnuv::texts::kProgramName);
    // The icon by its name in the icon theme, as the menu entry has it.
    notify << name << 0u << QStringLiteral("el-nuvareth") << name
           << translated("TForm1", elnuv::texts::kNoTray) << QStringList()
           << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("el-nuvareth")}} << -1;
    // Nobody waits for the answer: a desktop without a notification server
    // has nobody to tell either.
    bus_.send(notify);
}
