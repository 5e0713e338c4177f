#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "executable_path.h"
#include "settings_cues.h"
#include "sound_player.h"
#include "startup_registration.h"
#include "working_folder.h"

#include <QSystemTrayIcon>
#include <QWindow>

#include <cstdlib>
#include <exception>
#include <filesystem>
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
// one made first keeps it the executable's name, as before.
void nameTheApplication() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QWindow first;
        first.create();
    }
    QCoreApplication::setApplicationName(QStringLiteral("El-Nuvareth"));
}

// Started from a menu, a file manager or at logon, the program may not be in
// the folder that holds its files: move there before anything is read.
void enterWorkingFolder() {
    std::error_code ec;
    const elnuv::WorkingFolderInputs inputs{
        std::filesystem::current_path(ec), elnuv::runningExecutablePath(),
        elnuv::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))};
    if (const auto folder = elnuv::resolveWorkingFolder(inputs))
        std::filesystem::current_path(*folder, ec);
}

int run(Application& app) {
    app.setQuitOnLastWindowClosed(false);
    enterWorkingFolder();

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

    // The bubble's cycle takes its lines from the main window and plays its
    // cues as the settings window says.
    auto player = elnuv::createSoundPlayer();
    elnuv::SettingsCues cues(settings, [&](const std::u16string& file) { player->play(file); });
    // Its pace and its full-screen wait are the live settings too.
    const elnuv::SettingsCycleChoices choices(settings);
    auto form2 = std::make_unique<TForm2>(*Form1->Lines, cues, nullptr, choices);
    Form2 = form2.get();
    // Switching the wait off lets a held line come at once.
    const auto releaseHeldLine = settings.subscribe([](elnuv::SettingsState::Setting changed) {
        if (changed == elnuv::SettingsState::Setting::WaitWhileFullScreen)
            Form2->FullScreenMayHaveChanged();
    });

    // The start-with-system check, then settings.dat. The settings window
    // itself is built the first time it is opened: the live values are here.
    settings.load();
    // The sound server loads the chosen cues now, so the first is heard whole.
    player->prepare(settings.inSound());
    player->prepare(settings.outSound());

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
    nameTheApplication();
    try {
        return run(app);
    } catch (...) {
        Application::showException(Application::messageOf(std::current_exception()));
        return 0;
    }
}
