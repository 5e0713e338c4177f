#pragma once

#include "startup_registration.h"

#include <windows.h>

#include <optional>
#include <string>

namespace elnuv {

// The registry calls start-with-system makes, one per method, by default the
// real wide-character API; a test puts its own in to record them or change an
// answer.
class RegistryApi {
public:
    virtual ~RegistryApi() = default;
    virtual LSTATUS openKey(HKEY root, const wchar_t* subKey, REGSAM access, HKEY* key);
    virtual LSTATUS queryValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data, DWORD* size);
    virtual LSTATUS setValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data,
                             DWORD size);
    virtual LSTATUS deleteValue(HKEY key, const wchar_t* name);
    virtual LSTATUS closeKey(HKEY key);
    // GetModuleFileNameW of the running program.
    virtual DWORD moduleFileName(wchar_t* buffer, DWORD size);
};

// The program's value under the Run key of HKEY_LOCAL_MACHINE, or of
// HKEY_CURRENT_USER for a user without administrator rights. Either one starts
// the program at logon, so:
// - registered when the value is in either place;
// - on rewrites the value where it is (if this user may) and otherwise puts a
//   new one in the machine's key, or the user's when the machine's cannot be
//   written; a user's copy beside the machine's would start a second program,
//   so it goes;
// - off removes the value from every place this user may remove it from.
// The switch of Task Manager's and Settings' "Startup apps" keeps a value of
// the same name under StartupApproved\Run beside each Run key: when it says
// disabled, the Run value starts nothing. So a value counts only while not
// disabled there; checking clears a disabled entry (and where this user may
// not clear the machine's, registers for the user instead); off removes the
// entries with the values.
class RunKeyRegistration : public StartupRegistration {
public:
    static constexpr const wchar_t* kRunKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const wchar_t* kApprovedKey =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
    static constexpr const wchar_t* kValueName = L"El-Nuvareth";

    explicit RunKeyRegistration(RegistryApi& api) : api_(api) {}

    bool isRegistered() override;
    // The value is the program's full path in double quotes: unquoted, a path
    // with blanks would let "C:\Program.exe" start in its place. UTF-16, so
    // that any folder name is kept, whatever the ANSI code page.
    void setRegistered(bool on) override;

private:
    bool valueIn(HKEY root);
    bool writeIn(HKEY root, const std::wstring& data);
    void deleteIn(HKEY root);
    bool startsFrom(HKEY root);
    bool disabledIn(HKEY root);
    bool clearApprovalIn(HKEY root);
    std::optional<std::wstring> programPath();

    RegistryApi& api_;
};

} // namespace elnuv
