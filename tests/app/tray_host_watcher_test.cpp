// The tray host watcher where there is no X server, as under Wayland alone
// (the widget tests run offscreen): it waits on the bus for a
// StatusNotifierWatcher that has a host.
#include "tray_host_watcher_linux.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A bus of the test's own, with the end-to-end tests' StatusNotifierWatcher
// started on it when asked.
class TrayHostWatcherTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess daemon;
    QProcess watcher;
    // An empty name matches no connection, so `bus` stays unconnected until SetUp replaces it with
    // the private one.
    QDBusConnection bus{QString()};

    void SetUp() override {
        // With --nofork the daemon stays this QProcess's own child, so TearDown can end it, and
        // its printed address doubles as the sign that it is up.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {"--session", "--nofork", "--nopidfile", "--print-address=1",
                      "--address=unix:dir=" + dir.path()});
        ASSERT_TRUE(daemon.waitForReadyRead(5000)) << "dbus-daemon did not start";
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        bus = QDBusConnection::connectToBus(address, QStringLiteral("tray-host-watcher-test"));
        ASSERT_TRUE(bus.isConnected());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The watcher script takes its bus from this variable; without it, it would join the
        // session bus of whoever runs the tests.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        watcher.setProcessEnvironment(env);
    }

    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-host-watcher-test"));
        // The watcher goes first because it is a client of the daemon, and each process gets up to
        // three seconds to end.
        for (QProcess* process : {&watcher, &daemon}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }

    void startStatusNotifierWatcher(bool withHost) {
        QStringList args{QStringLiteral(ELNUV_SNI_WATCHER)};
        if (!withHost)
            args << QStringLiteral("--no-host");
        watcher.start(QStringLiteral("/usr/bin/python3"), args);
        ASSERT_TRUE(watcher.waitForReadyRead(10000)) << "sni_watcher.py did not start";
        ASSERT_EQ(watcher.readLine().trimmed(), "ready");
    }
};

TEST_F(TrayHostWatcherTest, FindsAHostThatIsThere) {
    startStatusNotifierWatcher(true);
    // The host is there before start(), so the object has to find it without any later
    // registration to prompt it.
    TrayHostWatcher trayHost(nullptr, bus);
    int told = 0;
    QObject::connect(&trayHost, &TrayHostWatcher::hostFound, [&] { ++told; });
    trayHost.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return trayHost.found(); }, 5000));
    EXPECT_EQ(told, 1);
}

TEST_F(TrayHostWatcherTest, WaitsForTheWatcherAndThenItsHost) {
    TrayHostWatcher trayHost(nullptr, bus);
    int told = 0;
    QObject::connect(&trayHost, &TrayHostWatcher::hostFound, [&] { ++told; });
    trayHost.start();
    // Nothing owns the watcher's name on this fresh bus yet, so start() alone must not report a
    // host.
    EXPECT_FALSE(trayHost.found());

    startStatusNotifierWatcher(false);
    // The script was started without a host, so the test plays one by registering a name itself.
    QDBusMessage registerHost = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("RegisterStatusNotifierHost"));
    registerHost << QStringLiteral("org.kde.StatusNotifierHost-test");
    // The call blocks until answered, and an error reply would fail here, so the wait below
    // depends on trayHost alone.
    ASSERT_EQ(bus.call(registerHost).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return trayHost.found(); }, 5000));
    // Two events led here, the watcher appearing and its host registering, yet the signal may fire
    // just once.
    EXPECT_EQ(told, 1);
}

} // namespace
