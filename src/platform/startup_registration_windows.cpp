#include "startup_registration_windows.h"

#include <string>

namespace elnuv {

LSTATUS RegistryApi::openKey(HKEY root, const char* subKey, REGSAM access, HKEY* key) {
    return RegOpenKeyExA(root, subKey, 0, access, key);
}

LSTATUS RegistryApi::queryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExA(key, name, nullptr, type, data, size);
}

LSTATUS RegistryApi::setValue(HKEY key, const char* name, DWORD type, const BYTE* data,
                              DWORD size) {
    return RegSetValueExA(key, name, 0, type, data, size);
}

LSTATUS RegistryApi::deleteValue(HKEY key, const char* name) {
    return RegDeleteValueA(key, name);
}

LSTATUS RegistryApi::closeKey(HKEY key) {
    return RegCloseKey(key);
}

DWORD RegistryApi::moduleFileName(char* buffer, DWORD size) {
    return GetModuleFileNameA(nullptr, buffer, size);
}

bool RunKeyRegistration::openRunKey(HKEY* key) {
    return api_.openKey(HKEY_LOCAL_MACHINE, kRunKey, KEY_ALL_ACCESS, key) == ERROR_SUCCESS ||
           api_.openKey(HKEY_CURRENT_USER, kRunKey, KEY_ALL_ACCESS, key) == ERROR_SUCCESS;
}

bool RunKeyRegistration::isRegistered() {
    HKEY key;
    if (!openRunKey(&key))
        return false;
    // Only whether the value is there; what it holds does not matter.
    const bool found = api_.queryValue(key, kValueName, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    api_.closeKey(key);
    return found;
}

void RunKeyRegistration::setRegistered(bool on) {
    HKEY key;
    if (!openRunKey(&key))
        return;
    if (on) {
        char path[MAX_PATH];
        const DWORD length = api_.moduleFileName(path, MAX_PATH);
        // A cut-off path would name a program that is not there: write nothing.
        if (length > 0 && length < MAX_PATH) {
            const std::string quoted = '"' + std::string(path, length) + '"';
            api_.setValue(key, kValueName, REG_SZ, reinterpret_cast<const BYTE*>(quoted.c_str()),
                          static_cast<DWORD>(quoted.size() + 1));
        }
    } else {
        api_.deleteValue(key, kValueName);
    }
    api_.closeKey(key);
}

std::unique_ptr<StartupRegistration> createStartupRegistration() {
    static RegistryApi registry;
    return std::make_unique<RunKeyRegistration>(registry);
}

} // namespace elnuv
