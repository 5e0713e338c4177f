#include "Unit1.h"
#include "application.h"
#include "folder_copy_linux.h"
#include "no_tray_notice.h"
#include "program.h"
#include "program_folder.h"
#include "startup_registration.h"
#include "translations.h"

#include <QSystemTrayIcon>
#include <QWindow>

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// On a Wayland session the bubble must still be placed where it belongs, and
// only X11 lets a program place its windows: run through XWayland unless the
// user chose a platform. Without XWayland, Wayland itself still gives the tray
// icon and a bubble wherever the compositor puts it, rather than no program.
void preferXcbOnWayland() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Desktops show the application's name as the tray item's name
// (StatusNotifierItem's Title). Only the display name would be appended to
// window captions, so that one stays unset. On X11 the windows' class
// (WM_CLASS) also follows the name, but Qt fixes it with the first window:
// one made first keeps it the executable's name, as before.
void nameTheApplication() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QWindow first;
        first.create();
    }
    QCoreApplication::setApplicationName(QStringLiteral("El-Nuvareth"));
}

int run(Application& app) {
    app.setQuitOnLastWindowClosed(false);
    elnuv::enterProgramFolder();

    // One copy per folder: a later start opens the running copy's settings
    // and ends here. (Asked while the missing-file box is up, there are none.)
    FolderCopy copy;
    if (copy.start() == FolderCopy::Start::HandedOver)
        return 0;
    QObject::connect(&copy, &FolderCopy::settingsWanted, [] {
        if (Form1)
            Form1->SettingsAbout1Click();
    });

    Program program(elnuv::createStartupRegistration(), elnuv::createSoundPlayer());
    if (!program.build())
        return 0;
    NoTrayNotice noTray(*Form1->TrayHost());
    // The menu entry's "Settings" action.
    if (app.arguments().contains(QStringLiteral("--settings")))
        Form1->SettingsAbout1Click();

    // The main window itself is never shown; its show handler starts the cycle.
    Form1->FormShow();
    const int result = app.exec();
    if (Form1->TrayIcon1)
        Form1->TrayIcon1->hide();
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
    // The few threads (the X connection's reader, D-Bus, the sound server's)
    // allocate little and seldom: from the one heap, rather than each from
    // an arena of its own whose pages stay with the program all day
    // (bench/NOTES.md).
    mallopt(M_ARENA_MAX, 1);
#endif
    preferXcbOnWayland();
    Application app(argc, argv);
    installTranslations();
    nameTheApplication();
    try {
        return run(app);
    } catch (...) {
        Application::showException(Application::messageOf(std::current_exception()));
        return 0;
    }
}
