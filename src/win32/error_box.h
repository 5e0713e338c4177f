#pragma once

#include <windows.h>

#include <exception>
#include <string>

// Tells the user of an exception: the error icon, OK, its message, captioned
// with the executable's name. Anything thrown that is no std::exception has
// an empty message.
void showException(std::exception_ptr error) noexcept;

// The same box for a message of the program's own.
void showError(const std::wstring& message) noexcept;

// Runs a window procedure's work so that no exception unwinds through
// Windows' own frames: one that escapes is shown, and `fallback` returned.
template <class Work> LRESULT guarded(Work&& work, LRESULT fallback = 0) noexcept {
    try {
        return work();
    } catch (...) {
        showException(std::current_exception());
        return fallback;
    }
}
