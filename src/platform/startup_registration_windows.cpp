#include "startup_registration_windows.h"

#include "module_file_name_windows.h"

namespace elnuv {

LSTATUS RegistryApi::openKey(HKEY root, const wchar_t* subKey, REGSAM access, HKEY* key) {
    return RegOpenKeyExW(root, subKey, 0, access, key);
}

LSTATUS RegistryApi::queryValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                                DWORD* size) {
    return RegQueryValueExW(key, name, nullptr, type, data, size);
}

LSTATUS RegistryApi::setValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data,
                              DWORD size) {
    return RegSetValueExW(key, name, 0, type, data, size);
}

LSTATUS RegistryApi::deleteValue(HKEY key, const wchar_t* name) {
    return RegDeleteValueW(key, name);
}

LSTATUS RegistryApi::closeKey(HKEY key) {
    return RegCloseKey(key);
}

DWORD RegistryApi::moduleFileName(wchar_t* buffer, DWORD size) {
    return GetModuleFileNameW(nullptr, buffer, size);
}

// Reading needs no more than the right to query: a user without
// administrator rights still sees the machine's value.
bool RunKeyRegistration::valueIn(HKEY root) {
    HKEY key;
    if (api_.openKey(root, kRunKey, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    // Only whether the value is there; what it holds does not matter.
    const bool found = api_.queryValue(key, kValueName, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    api_.closeKey(key);
    return found;
}

bool RunKeyRegistration::writeIn(HKEY root, const std::wstring& data) {
    HKEY key;
    if (api_.openKey(root, kRunKey, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    const bool written =
        api_.setValue(key, kValueName, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                      bytes) == ERROR_SUCCESS;
    api_.closeKey(key);
    return written;
}

void RunKeyRegistration::deleteIn(HKEY root) {
    HKEY key;
    if (api_.openKey(root, kRunKey, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    api_.deleteValue(key, kValueName);
    api_.closeKey(key);
}

std::optional<std::wstring> RunKeyRegistration::programPath() {
    // Never a path cut short: that would register a program that is not there.
    return wholeModuleFileName(
        [this](wchar_t* buffer, DWORD size) { return api_.moduleFileName(buffer, size); });
}

bool RunKeyRegistration::isRegistered() {
    return valueIn(HKEY_LOCAL_MACHINE) || valueIn(HKEY_CURRENT_USER);
}

void RunKeyRegistration::setRegistered(bool on) {
    if (!on) {
        deleteIn(HKEY_LOCAL_MACHINE);
        deleteIn(HKEY_CURRENT_USER);
        return;
    }
    const auto path = programPath();
    if (!path)
        return;
    const std::wstring data = L'"' + *path + L'"';
    const bool inMachine = valueIn(HKEY_LOCAL_MACHINE);
    const bool inUser = valueIn(HKEY_CURRENT_USER);
    if (inMachine) {
        // Left as it is when this user may not write it: it starts the
        // program all the same.
        writeIn(HKEY_LOCAL_MACHINE, data);
        if (inUser)
            deleteIn(HKEY_CURRENT_USER);
    } else if (inUser) {
        writeIn(HKEY_CURRENT_USER, data);
    } else if (!writeIn(HKEY_LOCAL_MACHINE, data)) {
        writeIn(HKEY_CURRENT_USER, data);
    }
}

std::unique_ptr<StartupRegistration> createStartupRegistration() {
    static RegistryApi registry;
    return std::make_unique<RunKeyRegistration>(registry);
}

} // namespace elnuv
