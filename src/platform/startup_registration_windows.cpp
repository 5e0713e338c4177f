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

// The entry's first byte is even while it is enabled (02, 06), odd once the
// user switched it off (03, 07; a time stamp follows).
bool RunKeyRegistration::disabledIn(HKEY root) {
    HKEY key;
    if (api_.openKey(root, kApprovedKey, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    BYTE data[64] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    const bool found =
        api_.queryValue(key, kValueName, &type, data, &size) == ERROR_SUCCESS && size > 0;
    api_.closeKey(key);
    return found && type == REG_BINARY && (data[0] & 1) != 0;
}

bool RunKeyRegistration::clearApprovalIn(HKEY root) {
    HKEY key;
    if (api_.openKey(root, kApprovedKey, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const LSTATUS rc = api_.deleteValue(key, kValueName);
    api_.closeKey(key);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool RunKeyRegistration::startsFrom(HKEY root) {
    return valueIn(root) && !disabledIn(root);
}

bool RunKeyRegistration::isRegistered() {
    return startsFrom(HKEY_LOCAL_MACHINE) || startsFrom(HKEY_CURRENT_USER);
}

void RunKeyRegistration::setRegistered(bool on) {
    if (!on) {
        for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            deleteIn(root);
            clearApprovalIn(root);
        }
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
    // Switched off in "Startup apps": switched on again.
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        if (disabledIn(root))
            clearApprovalIn(root);
    // The machine's stays off where this user may not clear it: the user's
    // own value starts the program instead.
    if (valueIn(HKEY_LOCAL_MACHINE) && disabledIn(HKEY_LOCAL_MACHINE) &&
        !startsFrom(HKEY_CURRENT_USER))
        writeIn(HKEY_CURRENT_USER, data);
}

std::unique_ptr<StartupRegistration> createStartupRegistration() {
    static RegistryApi registry;
    return std::make_unique<RunKeyRegistration>(registry);
}

} // namespace elnuv
