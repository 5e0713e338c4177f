#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "error_box.h"
#include "executable_path.h"
#include "settings_cues.h"
#include "sound_player.h"
#include "startup_registration.h"
#include "working_folder.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <filesystem>
#include <memory>

namespace {

// Started by the Run key or a shortcut, the program may not be in the folder
// that holds its files: move there (beside the executable) before anything
// is read. Windows has no separate user data folder for them.
void enterWorkingFolder() {
    std::error_code ec;
    const elnuv::WorkingFolderInputs inputs{
        std::filesystem::current_path(ec), elnuv::runningExecutablePath(), {}};
    if (const auto folder = elnuv::resolveWorkingFolder(inputs))
        std::filesystem::current_path(*folder, ec);
}

int messageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The settings window's keyboard (Tab, arrows, Alt+letter) first.
        if (Form3 && Form3->HandleDialogMessage(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

int run(HINSTANCE instance) {
    enterWorkingFolder();

    // The live settings, outside every window: the sound cues read them
    // whether or not the settings window exists.
    elnuv::SettingsState settings(elnuv::createStartupRegistration());
    Settings = &settings;

    // The window holding the tray icon and the lines; it ends the program
    // when thekr.txt cannot be read.
    auto form1 = std::make_unique<TForm1>(instance);
    Form1 = form1.get();
    if (!Form1->Loaded())
        return 0;

    // The bubble's cycle takes its lines from the main window and plays its
    // cues as the live settings say.
    auto player = elnuv::createSoundPlayer();
    elnuv::SettingsCues cues(settings, [&](const std::u16string& file) { player->play(file); });
    const elnuv::SettingsCycleChoices choices(settings);
    auto form2 = std::make_unique<TForm2>(instance, Form1->Handle, *Form1->Lines, cues, choices);
    Form2 = form2.get();
    // Switching the wait off lets a held line come at once.
    const auto releaseHeldLine = settings.subscribe([](elnuv::SettingsState::Setting changed) {
        if (changed == elnuv::SettingsState::Setting::WaitWhileFullScreen)
            Form2->FullScreenMayHaveChanged();
    });

    // The start-with-system check, then settings.dat. The settings window
    // itself is built the first time it is opened: the live values are here.
    settings.load();
    player->prepare(settings.inSound());
    player->prepare(settings.outSound());

    // The main window itself is never shown; its show handler starts the cycle.
    Form1->FormShow();
    return messageLoop();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The pictures are decoded by WIC, which is COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        run(instance);
    } catch (...) {
        showException(std::current_exception());
    }
    // Whatever happened, the program ends with 0. Neither the windows nor the
    // settings are torn down in order: the settings window is not asked to
    // save, and the tray icon went with the main window.
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}
