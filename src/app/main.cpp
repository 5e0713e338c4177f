#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "sound_player.h"
#include "startup_registration.h"

#include <QSystemTrayIcon>

#include <exception>
#include <memory>

namespace {

// On a Wayland session the bubble must still be placed where it belongs, and
// only X11 lets a program place its windows: run through XWayland unless the
// user chose a platform.
void preferXcbOnWayland() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

int run(Application& app) {
    app.setQuitOnLastWindowClosed(false);

    // The window holding the tray icon and the lines; it ends the program
    // when thekr.txt cannot be read.
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    if (!Form1->Loaded())
        return 0;

    auto player = elnuv::createSoundPlayer();
    auto form2 = std::make_unique<TForm2>();
    Form2 = form2.get();
    Form2->setSoundPlayer(player.get());
    Form2->show();

    auto form3 = std::make_unique<TForm3>(elnuv::createStartupRegistration());
    Form3 = form3.get();

    // The main window itself is never shown; its show handler starts the cycle.
    Form1->FormShow();
    const int result = app.exec();
    Form1->TrayIcon1->hide();
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    preferXcbOnWayland();
    Application app(argc, argv);
    try {
        return run(app);
    } catch (...) {
        Application::showException(Application::messageOf(std::current_exception()));
        return 0;
    }
}
