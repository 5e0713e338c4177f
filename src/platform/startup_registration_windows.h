#pragma once

#include "startup_registration.h"

#include <windows.h>

namespace elnuv {

// The registry calls start-with-system makes, one per method, by default the
// real ANSI API; a test puts its own in to record them or change an answer.
class RegistryApi {
public:
    virtual ~RegistryApi() = default;
    virtual LSTATUS openKey(HKEY root, const char* subKey, REGSAM access, HKEY* key);
    virtual LSTATUS queryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
    virtual LSTATUS setValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
    virtual LSTATUS deleteValue(HKEY key, const char* name);
    virtual LSTATUS closeKey(HKEY key);
    // GetModuleFileNameA of the running program.
    virtual DWORD moduleFileName(char* buffer, DWORD size);
};

// The program's value under the Run key of HKEY_LOCAL_MACHINE, or of
// HKEY_CURRENT_USER when the machine's key cannot be opened for writing (a
// user without administrator rights): the feature works for everyone, and the
// box shows the truth at the next start because reading looks in the same place.
class RunKeyRegistration : public StartupRegistration {
public:
    static constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char* kValueName = "El-Nuvareth";

    explicit RunKeyRegistration(RegistryApi& api) : api_(api) {}

    bool isRegistered() override;
    // The value is the program's full path in double quotes: unquoted, a path
    // with blanks would let "C:\Program.exe" start in its place.
    void setRegistered(bool on) override;

private:
    bool openRunKey(HKEY* key);

    RegistryApi& api_;
};

} // namespace elnuv
