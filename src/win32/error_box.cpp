#include "error_box.h"

#include "executable_path.h"
#include "translations.h"
#include "wide.h"

#include <string>

namespace {

std::wstring messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return fromAnsiCodePage(e.what());
    } catch (...) {
        return {};
    }
}

} // namespace

void showError(const std::wstring& message) noexcept {
    // The box runs a message loop, and the timer goes on ticking in it: a
    // handler that fails at every tick would stack up boxes without end.
    // One at a time; what fails meanwhile is not told again.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    try {
        const std::wstring title = elnuv::runningExecutablePath().stem().wstring();
        // The program's own messages are English texts with translations.
        const std::wstring shown(translatedFromAnyWindow(message));
        MessageBoxW(nullptr, shown.c_str(), title.c_str(),
                    MB_ICONERROR | MB_OK | messageBoxReading());
    } catch (...) {
        // Out of memory while telling of an error: nothing more can be said.
    }
    showing = false;
}

void showException(std::exception_ptr error) noexcept {
    try {
        showError(messageOf(error));
    } catch (...) {
        // Out of memory while telling of an error: nothing more can be said.
    }
}
