#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <oleauto.h>

#include <string>

struct IRawElementProviderSimple;

// What a window's client area tells screen readers beyond what the system's
// standard object for it says: the answers set here replace its own.
struct AccessibleAnnotation {
    LONG role = 0;                          // 0: the standard object's
    const wchar_t* name = nullptr;          // a fixed name; else...
    HWND nameFrom = nullptr;                // ...this window's text (its label, the line)
    const wchar_t* defaultAction = nullptr; // with the message it posts to the window
    UINT actionMessage = 0;
    // Also answers UI Automation's request for the window's root element, with
    // an element named like the MSAA object, so that readers that follow UI
    // Automation (Narrator) find the element its notifications come from.
    bool automationRoot = false;
};

// Gives `window` these answers for as long as it lives; `window` belongs to
// the calling thread, whose apartment answers other programs' readers.
void annotateAccessible(HWND window, const AccessibleAnnotation& annotation);

// Tells screen readers that `window` has just shown `line`: an alert event,
// which Active Accessibility readers speak, and a UI Automation notification
// with the line where the system has them (Windows 10 1709 and later).
void announceLine(HWND window, const std::wstring& line);

// The UI Automation calls behind the notification, looked up the first time
// they are needed: older systems have neither and the program still starts.
// Replaceable, for tests.
struct UiaNotificationCalls {
    using Raise = HRESULT(WINAPI*)(IRawElementProviderSimple* provider, int kind, int processing,
                                   BSTR text, BSTR activityId);
    using HostProvider = HRESULT(WINAPI*)(HWND window, IRawElementProviderSimple** provider);
    using ReturnRawProvider = LRESULT(WINAPI*)(HWND window, WPARAM wParam, LPARAM lParam,
                                               IRawElementProviderSimple* provider);
    Raise raise = nullptr;
    HostProvider hostProvider = nullptr;
    ReturnRawProvider returnRawProvider = nullptr; // answers WM_GETOBJECT(UiaRootObjectId)
};
UiaNotificationCalls& uiaNotificationCalls();

// UI Automation's values for a notification that is neither an item added or
// removed nor an action's end, and that only the latest of counts.
inline constexpr int kNotificationKindOther = 4;
inline constexpr int kNotificationProcessingImportantMostRecent = 1;
