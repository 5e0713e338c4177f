#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "cycle_settings.h"
#include "program_folder.h"
#include "settings_window_part.h"
#include "startup_registration.h"
#include "translations.h"

#include <QSystemTrayIcon>
#include <QWindow>

#include <exception>
#include <memory>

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
// one made first keeps it the executable's name, as before. That window is
// kept till the program ends: nothing is drawn in it, and taking it down
// now would bring Qt's window teardown code into memory for nothing.
std::unique_ptr<QWindow> nameTheApplication() {
    std::unique_ptr<QWindow> first;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        first = std::make_unique<QWindow>();
        first->create();
    }
    QCoreApplication::setApplicationName(QStringLiteral("El-Nuvareth"));
    return first;
}

int run(Application& app) {
    app.setQuitOnLastWindowClosed(false);
    elnuv::enterProgramFolder();
    holdSettingsWindowPart();

    // The live settings, outside every window: the sound cues read them
    // whether or not the settings window exists.
    elnuv::SettingsState settings(elnuv::createStartupRegistration());
    Settings = &settings;

    // The window holding the tray icon and the lines; it ends the program
    // when thekr.txt cannot be read.
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    if (!Form1->Loaded())
        return 0;

    // The bubble's cycle takes its lines from the main window; its cues, its
    // pace and its full-screen wait follow the live settings.
    elnuv::CycleSettings cycleSettings(settings);
    auto form2 = std::make_unique<TForm2>(*Form1->Lines, cycleSettings.cues(), nullptr,
                                          cycleSettings.choices());
    Form2 = form2.get();
    cycleSettings.onWaitWhileFullScreenChanged([] { Form2->FullScreenMayHaveChanged(); });

    // The start-with-system check, then settings.dat. The settings window
    // itself is built the first time it is opened: the live values are here.
    settings.load();
    cycleSettings.prepareSounds();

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
    // allocate little and seldom: from the one heap, rather than each from an
    // arena of its own whose pages stay with the program all day.
    mallopt(M_ARENA_MAX, 1);
#endif
    preferXcbOnWayland();
    Application app(argc, argv);
    installTranslations();
    const auto firstWindow = nameTheApplication();
    try {
        return run(app);
    } catch (...) {
        Application::showException(Application::messageOf(std::current_exception()));
        return 0;
    }
}
