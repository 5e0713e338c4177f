#include "Unit1.h"
#include "Unit3.h"
#include "error_box.h"
#include "folder_copy_windows.h"
#include "program.h"
#include "program_folder.h"
#include "startup_registration.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include <exception>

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

    Program program(instance, elnuv::createStartupRegistration());
    if (!program.build())
        return 0;
    copy.markMainWindow(Form1->Handle);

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
