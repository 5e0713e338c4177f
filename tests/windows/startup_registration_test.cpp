#include "startup_registration_windows.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <optional>
#include <vector>

using namespace elnuv;
using namespace elnuv::wintest;

namespace {

constexpr const char* kRunKey = RunKeyRegistration::kRunKey;
constexpr const char* kValueName = RunKeyRegistration::kValueName;

struct StoredValue {
    DWORD type;
    std::string bytes; // as stored, terminating zero included

    bool operator==(const StoredValue&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoredValue& v) {
    return out << "type " << v.type << " \"" << v.bytes << "\" (" << v.bytes.size() << " bytes)";
}

StoredValue quotedPath(const std::string& path) {
    return {REG_SZ, '"' + path + '"' + '\0'};
}

// The program's value under `root`'s Run key, read straight from the registry.
std::optional<StoredValue> storedValue(HKEY root) {
    HKEY key;
    if (RegOpenKeyExA(root, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char data[2048];
    DWORD size = sizeof data;
    DWORD type = 0;
    const LSTATUS rc =
        RegQueryValueExA(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    return StoredValue{type, std::string(data, size)};
}

void storeValue(HKEY root, const std::string& text) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(root, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

void removeValue(HKEY root) {
    HKEY key;
    if (RegOpenKeyExA(root, kRunKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, kValueName);
        RegCloseKey(key);
    }
}

// The real registry, but the running program seems to lie at `path`.
class ProgramAt : public RegistryApi {
public:
    explicit ProgramAt(std::string path) : path_(std::move(path)) {}
    DWORD moduleFileName(char* buffer, DWORD size) override {
        const DWORD length = static_cast<DWORD>(path_.size());
        if (length >= size)
            return 0;
        memcpy(buffer, path_.c_str(), length + 1);
        return length;
    }

private:
    std::string path_;
};

// For its lifetime the thread runs like a user without administrator rights:
// the machine's Run key lets only administrators write to it (Wine gives it no
// such rule of its own), and the thread's token has Administrators deny-only.
class WithoutAdministratorRights {
public:
    WithoutAdministratorRights() {
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, READ_CONTROL | WRITE_DAC, &key_);
        DWORD size = 0;
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        savedSecurity_.resize(size);
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, savedSecurity_.data(), &size);

        PSECURITY_DESCRIPTOR adminsOnly = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorA(
            "D:(A;CI;KA;;;BA)(A;CI;KA;;;SY)(A;CI;KR;;;BU)", SDDL_REVISION_1, &adminsOnly, nullptr);
        RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, adminsOnly);
        LocalFree(adminsOnly);

        HANDLE process = nullptr;
        OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &process);
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD sidSize = sizeof sid;
        CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize);
        SID_AND_ATTRIBUTES admins{sid, 0};
        HANDLE restricted = nullptr;
        CreateRestrictedToken(process, 0, 1, &admins, 0, nullptr, 0, nullptr, &restricted);
        DuplicateToken(restricted, SecurityImpersonation, &impersonation_);
        SetThreadToken(nullptr, impersonation_);
        CloseHandle(restricted);
        CloseHandle(process);
    }

    ~WithoutAdministratorRights() {
        SetThreadToken(nullptr, nullptr);
        CloseHandle(impersonation_);
        RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, savedSecurity_.data());
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    std::vector<BYTE> savedSecurity_;
    HANDLE impersonation_ = nullptr;
};

bool canWriteMachineRunKey() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Every test starts and ends with no value in either place; the user's Run key
// exists, as it does on every Windows.
class RunKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        removeValue(HKEY_LOCAL_MACHINE);
        storeValue(HKEY_CURRENT_USER, "");
        removeValue(HKEY_CURRENT_USER);
    }
    void TearDown() override {
        removeValue(HKEY_LOCAL_MACHINE);
        removeValue(HKEY_CURRENT_USER);
    }
};

} // namespace

TEST_F(RunKeyTest, CheckingRegistersTheRunningProgramQuotedForTheMachine) {
    ScratchFolder scratch(L"program files");
    const fs::path program = scratch.path() / L"El Nuvareth" / L"El-Nuvareth.exe";
    placeProbe(program);

    ASSERT_EQ(runProgram(program, L"registered", scratch.path()), 1);
    ASSERT_EQ(runProgram(program, L"register on", scratch.path()), 0);
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), quotedPath(program.string()));
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), std::nullopt);
    EXPECT_EQ(runProgram(program, L"registered", scratch.path()), 0);
}

TEST_F(RunKeyTest, UncheckingRemovesTheValue) {
    auto registration = createStartupRegistration();
    registration->setRegistered(true);
    ASSERT_TRUE(registration->isRegistered());
    registration->setRegistered(false);
    EXPECT_FALSE(registration->isRegistered());
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), std::nullopt);
    registration->setRegistered(false); // nothing left to remove: silent
    EXPECT_FALSE(registration->isRegistered());
}

TEST_F(RunKeyTest, CheckingAgainPointsTheValueAtTheMovedProgram) {
    storeValue(HKEY_LOCAL_MACHINE, "\"C:\\Old Place\\El-Nuvareth.exe\"");
    ProgramAt moved("D:\\New Place\\El-Nuvareth.exe");
    RunKeyRegistration registration(moved);
    EXPECT_TRUE(registration.isRegistered());
    registration.setRegistered(true);
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), quotedPath("D:\\New Place\\El-Nuvareth.exe"));
}

TEST_F(RunKeyTest, WithoutAdministratorRightsTheUsersKeyIsUsed) {
    ProgramAt program("C:\\Apps\\El-Nuvareth.exe");
    RunKeyRegistration registration(program);
    {
        WithoutAdministratorRights user;
        ASSERT_FALSE(canWriteMachineRunKey()) << "the restriction did not take";
        EXPECT_FALSE(registration.isRegistered());
        registration.setRegistered(true);
        EXPECT_TRUE(registration.isRegistered());
    }
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), std::nullopt);
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), quotedPath("C:\\Apps\\El-Nuvareth.exe"));
    {
        WithoutAdministratorRights user;
        registration.setRegistered(false);
        EXPECT_FALSE(registration.isRegistered());
    }
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), std::nullopt);
    EXPECT_TRUE(canWriteMachineRunKey()) << "the key's old rules are back";
}

namespace {

// No registry at all: writes down each call, and answers as told.
class RecordingRegistry : public RegistryApi {
public:
    static constexpr const char* kPath = "C:\\Program Files\\El-Nuvareth.exe";

    struct Answers {
        LSTATUS machineOpen = ERROR_SUCCESS;
        LSTATUS userOpen = ERROR_SUCCESS;
        LSTATUS query = ERROR_SUCCESS;
        DWORD pathLength = static_cast<DWORD>(strlen(kPath)); // 0: GetModuleFileNameA fails
    };

    explicit RecordingRegistry(Answers answers) : answers_(answers) {}

    LSTATUS openKey(HKEY root, const char* subKey, REGSAM access, HKEY* key) override {
        const bool machine = root == HKEY_LOCAL_MACHINE;
        calls.push_back(std::string("open ") + (machine ? "HKLM" : "HKCU") +
                        (std::string(subKey) == kRunKey ? " Run" : " ?") +
                        (access == KEY_ALL_ACCESS ? " all-access" : " ?"));
        const LSTATUS rc = machine ? answers_.machineOpen : answers_.userOpen;
        if (rc == ERROR_SUCCESS)
            *key = machine ? kMachineKey : kUserKey;
        return rc;
    }
    LSTATUS queryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override {
        calls.push_back("query " + keyName(key) + " " + name +
                        (type || data || size ? " reading data" : ""));
        return answers_.query;
    }
    LSTATUS setValue(HKEY key, const char* name, DWORD type, const BYTE* data,
                     DWORD size) override {
        calls.push_back("set " + keyName(key) + " " + name + (type == REG_SZ ? " REG_SZ " : " ? ") +
                        std::string(reinterpret_cast<const char*>(data), size));
        return ERROR_SUCCESS;
    }
    LSTATUS deleteValue(HKEY key, const char* name) override {
        calls.push_back("delete " + keyName(key) + " " + name);
        return ERROR_SUCCESS;
    }
    LSTATUS closeKey(HKEY key) override {
        calls.push_back("close " + keyName(key));
        return ERROR_SUCCESS;
    }
    DWORD moduleFileName(char* buffer, DWORD size) override {
        if (size < MAX_PATH)
            return 0;
        memcpy(buffer, kPath, strlen(kPath) + 1);
        return answers_.pathLength;
    }

    std::vector<std::string> calls;

private:
    inline static const HKEY kMachineKey = reinterpret_cast<HKEY>(0x1001);
    inline static const HKEY kUserKey = reinterpret_cast<HKEY>(0x1002);

    static std::string keyName(HKEY key) {
        return key == kMachineKey ? "machine" : key == kUserKey ? "user" : "?";
    }

    Answers answers_;
};

using Calls = std::vector<std::string>;

} // namespace

TEST(RunKeyRegistration, CallsTheRegistryInOrder) {
    const std::string setQuoted =
        " El-Nuvareth REG_SZ \"C:\\Program Files\\El-Nuvareth.exe\"" + std::string(1, '\0');
    const LSTATUS denied = ERROR_ACCESS_DENIED, none = ERROR_FILE_NOT_FOUND;
    const std::string openMachine = "open HKLM Run all-access",
                      openUser = "open HKCU Run all-access";
    enum class Action { Ask, Check, Uncheck };
    using enum Action;
    struct Case {
        const char* what;
        Action action;
        RecordingRegistry::Answers answers;
        Calls calls;
        bool registered = false;
    };
    const Case cases[] = {
        {"asking", Ask, {}, {openMachine, "query machine El-Nuvareth", "close machine"}, true},
        {"asking, not there",
         Ask,
         {.query = none},
         {openMachine, "query machine El-Nuvareth", "close machine"}},
        {"asking without administrator rights",
         Ask,
         {.machineOpen = denied},
         {openMachine, openUser, "query user El-Nuvareth", "close user"},
         true},
        {"asking with neither key",
         Ask,
         {.machineOpen = denied, .userOpen = none},
         {openMachine, openUser}},
        {"checking", Check, {}, {openMachine, "set machine" + setQuoted, "close machine"}},
        {"checking without administrator rights",
         Check,
         {.machineOpen = denied},
         {openMachine, openUser, "set user" + setQuoted, "close user"}},
        {"checking, the program's path unknown",
         Check,
         {.pathLength = 0},
         {openMachine, "close machine"}},
        {"checking, the program's path cut off",
         Check,
         {.pathLength = MAX_PATH},
         {openMachine, "close machine"}},
        {"checking with neither key",
         Check,
         {.machineOpen = denied, .userOpen = denied},
         {openMachine, openUser}},
        {"unchecking", Uncheck, {}, {openMachine, "delete machine El-Nuvareth", "close machine"}},
        {"unchecking without administrator rights",
         Uncheck,
         {.machineOpen = denied},
         {openMachine, openUser, "delete user El-Nuvareth", "close user"}},
    };
    for (const auto& c : cases) {
        RecordingRegistry registry(c.answers);
        RunKeyRegistration registration(registry);
        if (c.action == Ask)
            EXPECT_EQ(registration.isRegistered(), c.registered) << c.what;
        else
            registration.setRegistered(c.action == Check);
        EXPECT_EQ(registry.calls, c.calls) << c.what;
    }
}
