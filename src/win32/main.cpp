#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "cycle_settings.h"
#include "error_box.h"
#include "folder_copy.h"
#include "program_folder.h"
#include "startup_registration.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <memory>

namespace {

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
    elnuv::enterProgramFolder();
    // One copy per folder: a later start opens the running copy's settings
    // and ends here.
    FolderCopy copy;
    if (copy.start() == FolderCopy::Start::HandedOver)
        return 0;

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
    copy.markMainWindow(Form1->Handle);

    // The bubble's cycle takes its lines from the main window; its cues, its
    // pace and its full-screen wait follow the live settings.
    elnuv::CycleSettings cycleSettings(settings);
    auto form2 = std::make_unique<TForm2>(instance, Form1->Handle, *Form1->Lines,
                                          cycleSettings.cues(), cycleSettings.choices());
    Form2 = form2.get();
    cycleSettings.onWaitWhileFullScreenChanged([] { Form2->FullScreenMayHaveChanged(); });

    // The start-with-system check, then settings.dat. The settings window
    // itself is built the first time it is opened: the live values are here.
    settings.load();
    cycleSettings.prepareSounds();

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
