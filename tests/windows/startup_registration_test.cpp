/*
 * Checks that the program can add itself to the programs started at logon, take itself off again
 * and tell which of the two holds. RunKeyTest's tests drive RunKeyRegistration against the real
 * registry, under both the machine's and the user's root, and use the free helpers to set up and
 * read back values without going through it. ProgramAt changes only the path the program seems to
 * have, and WithoutAdministratorRights takes the thread's rights away for a scope. The last test
 * swaps the registry for RecordingRegistry and compares the exact list of calls. The RunKeyTest
 * tests share the same real keys, so two of them must not run at the same time.
 */
#include "startup_registration_windows.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <optional>
#include <vector>

using namespace elnuv;
using namespace elnuv::wintest;

namespace {

// Taken from the class under test, so the helpers look where it writes. CallsTheRegistryInOrder
// spells the value's name out, so renaming the value means changing that test too.
constexpr const wchar_t* kRunKey = RunKeyRegistration::kRunKey;
constexpr const wchar_t* kValueName = RunKeyRegistration::kValueName;

// u8string() gives char8_t text, which neither streams nor test messages take, hence the copy into
// plain chars.
std::string utf8(const std::wstring& wide) {
    const auto u8 = fs::path(wide).u8string();
    return std::string(u8.begin(), u8.end());
}

// Type and text are compared together, so the right path stored with another type, or without its
// terminating zero, still fails a test.
struct StoredValue {
    DWORD type;
    std::wstring text; // as stored, terminating zero included

    bool operator==(const StoredValue&) const = default;
};

// Lets a failed comparison print the value. Zeros are shown as the digit 0 so that they can be
// seen, and the length tells them from a real digit.
std::ostream& operator<<(std::ostream& out, const StoredValue& v) {
    std::wstring shown = v.text;
    std::replace(shown.begin(), shown.end(), L'\0', L'0');
    return out << "type " << v.type << " \"" << utf8(shown) << "\" (" << v.text.size()
               << " UTF-16 units)";
}

// What checking must store. The quotes keep a path with spaces in one piece; the zero is added
// because storedValue keeps it. C:\a.exe has 8 units, so the stored text has 11.
StoredValue quotedPath(const std::wstring& path) {
    return {REG_SZ, L'"' + path + L'"' + L'\0'};
}

// The program's value under `root`'s Run key, read straight from the registry.
std::optional<StoredValue> storedValue(HKEY root) {
    HKEY key;
    if (RegOpenKeyExW(root, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // Room for 2048 units, terminator included; a longer value makes the query fail and reads as
    // absent.
    wchar_t data[2048];
    // Counted in bytes: 4096 going in, the stored size coming out.
    DWORD size = sizeof data;
    DWORD type = 0;
    const LSTATUS rc =
        RegQueryValueExW(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    // Closed before the result is looked at, so both ways out release the key.
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    // EXPECT, not ASSERT: a fatal check returns without a value, which does not compile in a
    // function that has to return one.
    EXPECT_EQ(size % sizeof(wchar_t), 0u) << "odd byte count";
    // Built from the byte count, not up to the first zero, so a missing or doubled terminator
    // shows up in the comparison.
    return StoredValue{type, std::wstring(data, size / sizeof(wchar_t))};
}

// Creates the key if needed. A failed ASSERT leaves only this helper; the calling test records the
// failure and goes on.
void storeValue(HKEY root, const std::wstring& text) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(root, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and counts the terminating zero, so even an empty text stores 2 bytes.
    RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// A missing key or value is no error, so this can be called in any state. The key itself stays.
void removeValue(HKEY root) {
    HKEY key;
    if (RegOpenKeyExW(root, kRunKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, kValueName);
        RegCloseKey(key);
    }
}

constexpr const wchar_t* kApprovedKey = RunKeyRegistration::kApprovedKey;

// The program's entry under `root`'s StartupApproved\Run, as "Startup apps"
// writes it: 12 bytes, the state first (02 on, 03 off), then when it changed.
void storeApproval(HKEY root, BYTE state) {
    HKEY key;
    ASSERT_EQ(
        RegCreateKeyExW(root, kApprovedKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    // The bytes not named are zero, so an entry that is switched on carries no time.
    BYTE data[12] = {state};
    // Odd states mean off: 0x03 & 1 is 1 and gets the present time in bytes 4 to 11, 0x02 & 1 is 0
    // and does not.
    if (state & 1)
        GetSystemTimeAsFileTime(reinterpret_cast<FILETIME*>(data + 4));
    RegSetValueExW(key, kValueName, 0, REG_BINARY, data, sizeof data);
    RegCloseKey(key);
}

// Its state byte, or nothing when there is no entry.
std::optional<int> approvalState(HKEY root) {
    HKEY key;
    if (RegOpenKeyExW(root, kApprovedKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    BYTE data[64];
    DWORD size = sizeof data;
    const LSTATUS rc = RegQueryValueExW(key, kValueName, nullptr, nullptr, data, &size);
    RegCloseKey(key);
    // An empty entry counts as none; without the size check the byte returned would be
    // uninitialized.
    if (rc != ERROR_SUCCESS || size == 0)
        return std::nullopt;
    return data[0];
}

// Removes only the entry, as removeValue does for the Run value, and likewise accepts that there
// is none.
void removeApproval(HKEY root) {
    HKEY key;
    if (RegOpenKeyExW(root, kApprovedKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, kValueName);
        RegCloseKey(key);
    }
}

// The real registry, but the running program seems to lie at `path`.
class ProgramAt : public RegistryApi {
public:
    explicit ProgramAt(std::wstring path) : path_(std::move(path)) {}
    // Overrides just this call; the registry calls stay the base class's own.
    DWORD moduleFileName(wchar_t* buffer, DWORD size) override {
        const auto length = static_cast<DWORD>(path_.size());
        // The terminating zero needs a place too: a path of 28 characters fits from size 29 on. A
        // smaller buffer gets 0, a plain failure, where RecordingRegistry cuts the path off
        // instead.
        if (length >= size)
            return 0;
        wmemcpy(buffer, path_.c_str(), length + 1);
        return length;
    }

private:
    std::wstring path_;
};

// For its lifetime the thread runs like a user without administrator rights:
// the machine's Run key lets only administrators write to it (Wine gives it no
// such rule of its own), and the thread's token has Administrators deny-only.
class WithoutAdministratorRights {
public:
    // Changes the keys first, while the thread still has its full rights, and puts the reduced
    // token on last. Nothing is reported from here, so the tests assert that
    // canWriteMachineRunKey() is false right after making one.
    WithoutAdministratorRights() {
        PSECURITY_DESCRIPTOR adminsOnly = nullptr;
        // Full access for Administrators and the system, read access for Users, inherited by
        // subkeys. The thread can thus still read the machine's values.
        ConvertStringSecurityDescriptorToSecurityDescriptorA(
            "D:(A;CI;KA;;;BA)(A;CI;KA;;;SY)(A;CI;KR;;;BU)", SDDL_REVISION_1, &adminsOnly, nullptr);
        for (Restricted& r : keys_) {
            // Asks just for the right to read and change the access rules. The handle stays open
            // until the destructor, which puts the old rules back through it. A key that does not
            // exist is created.
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, r.path, 0, nullptr, 0, READ_CONTROL | WRITE_DAC,
                            nullptr, &r.key, nullptr);
            DWORD size = 0;
            // With no buffer the call only reports the size needed; the second call fills the
            // resized buffer.
            RegGetKeySecurity(r.key, DACL_SECURITY_INFORMATION, nullptr, &size);
            r.savedSecurity.resize(size);
            RegGetKeySecurity(r.key, DACL_SECURITY_INFORMATION, r.savedSecurity.data(), &size);
            RegSetKeySecurity(r.key, DACL_SECURITY_INFORMATION, adminsOnly);
        }
        LocalFree(adminsOnly);

        HANDLE process = nullptr;
        OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &process);
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD sidSize = sizeof sid;
        CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize);
        // The one group to disable. It stays in the token as deny-only, so rules that allow
        // Administrators something no longer help this thread, while its membership of Users still
        // counts.
        SID_AND_ATTRIBUTES admins{sid, 0};
        HANDLE restricted = nullptr;
        CreateRestrictedToken(process, 0, 1, &admins, 0, nullptr, 0, nullptr, &restricted);
        // A thread can only take an impersonation token, and the one restricted from the process
        // token is a primary one, hence the copy.
        DuplicateToken(restricted, SecurityImpersonation, &impersonation_);
        // A null thread means the calling one. Other threads keep their rights, so the code being
        // tested has to run on this thread.
        SetThreadToken(nullptr, impersonation_);
        CloseHandle(restricted);
        CloseHandle(process);
    }

    // Takes the token off first, so the thread has its own rights again while the saved rules are
    // put back on both keys.
    ~WithoutAdministratorRights() {
        SetThreadToken(nullptr, nullptr);
        CloseHandle(impersonation_);
        for (Restricted& r : keys_) {
            RegSetKeySecurity(r.key, DACL_SECURITY_INFORMATION, r.savedSecurity.data());
            RegCloseKey(r.key);
        }
    }

private:
    // The machine's Run key and its StartupApproved entries.
    struct Restricted {
        const wchar_t* path;
        HKEY key = nullptr;
        // The key's access rules as found, in the form RegSetKeySecurity takes back.
        std::vector<BYTE> savedSecurity;
    };
    Restricted keys_[2] = {{kRunKey, nullptr, {}}, {kApprovedKey, nullptr, {}}};
    HANDLE impersonation_ = nullptr;
};

// Only opens the key, with the same access RunKeyRegistration asks for before writing, so both get
// the same answer and nothing is changed.
bool canWriteMachineRunKey() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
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
        // Storing and then removing an empty value is what makes sure the user's Run key exists.
        storeValue(HKEY_CURRENT_USER, {});
        removeValue(HKEY_CURRENT_USER);
        TearDown();
    }
    // Runs after a failed ASSERT as well, so a test may stop halfway without leaving a value for
    // the next. Values found at the start are removed, not put back.
    void TearDown() override {
        for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            removeValue(root);
            removeApproval(root);
        }
    }
};

} // namespace

// Runs a separate program from each folder, because the path to be stored is that of the running
// executable. The probe answers "registered" with 0 for yes and 1 for no.
TEST_F(RunKeyTest, CheckingRegistersTheRunningProgramQuotedForTheMachine) {
    // Folder names the ANSI code page cannot spell (Wine's is 1252 here):
    // the value must name the very file, not one with '?' in its place.
    const std::wstring folders[] = {
        L"program files",
        L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105", // Polish
        L"\u63D0\u9192 \u7A0B\u5E8F",                       // Chinese
        L"\u0630\u0643\u0631",                              // Arabic
    };
    for (const auto& folder : folders) {
        SCOPED_TRACE(utf8(folder));
        ScratchFolder scratch(folder);
        // The space in this folder makes the quotes matter even where the outer name has none.
        const fs::path program = scratch.path() / L"El Nuvareth" / L"El-Nuvareth.exe";
        placeProbe(program);

        // Must be no beforehand, or the yes after registering would prove nothing.
        ASSERT_EQ(runProgram(program, L"registered", scratch.path()), 1);
        ASSERT_EQ(runProgram(program, L"register on", scratch.path()), 0);
        const auto stored = storedValue(HKEY_LOCAL_MACHINE);
        EXPECT_EQ(stored, quotedPath(program.wstring()));
        EXPECT_EQ(storedValue(HKEY_CURRENT_USER), std::nullopt);
        EXPECT_EQ(runProgram(program, L"registered", scratch.path()), 0);
        // What logon would start: the quoted path, found on disk.
        ASSERT_TRUE(stored && stored->text.size() > 3);
        // Drops the opening quote in front and the closing quote and zero behind: of 11 stored
        // units, substr(1, 8) leaves the 8 of the path.
        EXPECT_TRUE(fs::is_regular_file(stored->text.substr(1, stored->text.size() - 3)));
        // The next folder's first question expects an unregistered program.
        removeValue(HKEY_LOCAL_MACHINE);
    }
}

// Looks only at whether a value is there, not at the path in it.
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

// Either value starts the program at logon; checking again rewrites it where
// it is and never adds the other.
TEST_F(RunKeyTest, EitherValueCountsAndIsRewrittenWhereItIs) {
    // Differs from the running program's path, so a rewritten value can be told from one left
    // alone.
    const std::wstring old = L"\"C:\\Old Place\\El-Nuvareth.exe\"";
    const std::wstring moved = L"D:\\New Place\\El-Nuvareth.exe";
    struct Case {
        const char* what;
        bool machine, user;                       // values there at first
        // No value means that nothing may be stored there after checking.
        std::optional<StoredValue> afterCheck[2]; // machine's, user's
    };
    const Case cases[] = {
        {"machine's", true, false, {quotedPath(moved), std::nullopt}},
        {"user's", false, true, {std::nullopt, quotedPath(moved)}},
        // Two programs would start: the user's copy goes.
        {"both", true, true, {quotedPath(moved), std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.machine)
            storeValue(HKEY_LOCAL_MACHINE, old);
        if (c.user)
            storeValue(HKEY_CURRENT_USER, old);
        ProgramAt program(moved);
        RunKeyRegistration registration(program);
        // True although the stored path is the old one: what counts is that a value is there, not
        // where it points.
        EXPECT_TRUE(registration.isRegistered());
        registration.setRegistered(true);
        EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), c.afterCheck[0]);
        EXPECT_EQ(storedValue(HKEY_CURRENT_USER), c.afterCheck[1]);
        // Has to clear both places, which also leaves the registry empty for the next case.
        registration.setRegistered(false);
        EXPECT_FALSE(registration.isRegistered());
        EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), std::nullopt);
        EXPECT_EQ(storedValue(HKEY_CURRENT_USER), std::nullopt);
    }
}

TEST_F(RunKeyTest, WithoutAdministratorRightsTheUsersKeyIsUsed) {
    ProgramAt program(L"C:\\Apps\\El-Nuvareth.exe");
    // Made before the rights are taken away, and used with and without them: what the thread may
    // write is found out at each call, not when the object is made.
    RunKeyRegistration registration(program);
    {
        WithoutAdministratorRights user;
        // A fatal failure leaves the test from inside the block, and the guard's destructor still
        // gives the rights back.
        ASSERT_FALSE(canWriteMachineRunKey()) << "the restriction did not take";
        EXPECT_FALSE(registration.isRegistered());
        registration.setRegistered(true);
        EXPECT_TRUE(registration.isRegistered());
    }
    // Read after the block, with full rights again.
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), std::nullopt);
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), quotedPath(L"C:\\Apps\\El-Nuvareth.exe"));
    {
        WithoutAdministratorRights user;
        registration.setRegistered(false);
        EXPECT_FALSE(registration.isRegistered());
    }
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), std::nullopt);
    EXPECT_TRUE(canWriteMachineRunKey()) << "the key's old rules are back";
}

TEST_F(RunKeyTest, WithoutAdministratorRightsTheMachinesValueShowsAndIsNotDoubled) {
    // Another path than the running program's, so a rewrite of the machine's value would show.
    const std::wstring machines = L"\"C:\\Program Files\\El-Nuvareth.exe\"";
    storeValue(HKEY_LOCAL_MACHINE, machines);
    ProgramAt program(L"C:\\Users\\u\\El-Nuvareth.exe");
    RunKeyRegistration registration(program);
    {
        WithoutAdministratorRights user;
        ASSERT_FALSE(canWriteMachineRunKey()) << "the restriction did not take";
        // As the settings window opens: checked, so checked again.
        EXPECT_TRUE(registration.isRegistered());
        // The machine's value cannot be rewritten, but it already starts the program, so adding
        // the user's would start it twice.
        registration.setRegistered(true);
        EXPECT_TRUE(registration.isRegistered());
    }
    // The parentheses around the braces keep the macro from splitting its arguments at the comma
    // inside them.
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), StoredValue({REG_SZ, machines + L'\0'}));
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), std::nullopt);
    {
        // Only an administrator can take it away; it still starts the program.
        WithoutAdministratorRights user;
        registration.setRegistered(false);
        // Still true: the answer tells what will happen at logon, not what was last asked for.
        EXPECT_TRUE(registration.isRegistered());
    }
    EXPECT_EQ(storedValue(HKEY_LOCAL_MACHINE), StoredValue({REG_SZ, machines + L'\0'}));
}

// "Startup apps" switched it off: unchecked, though the Run value is there.
TEST_F(RunKeyTest, AValueSwitchedOffInStartupAppsIsNotRegisteredUntilCheckedAgain) {
    const std::wstring path = L"C:\\Apps\\El-Nuvareth.exe";
    struct Case {
        const char* what;
        HKEY root;   // where the value is, and its entry
        BYTE state;  // the entry's first byte
        bool starts; // what the box shows
    };
    const Case cases[] = {
        {"the machine's, switched off", HKEY_LOCAL_MACHINE, 0x03, false},
        {"the user's, switched off", HKEY_CURRENT_USER, 0x03, false},
        {"the machine's, switched on", HKEY_LOCAL_MACHINE, 0x02, true},
        {"the user's, switched on", HKEY_CURRENT_USER, 0x02, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeValue(c.root, L'"' + path + L'"');
        storeApproval(c.root, c.state);
        ProgramAt program(path);
        RunKeyRegistration registration(program);
        // With 0x03 the answer is no although the value was stored just above; with 0x02 it is
        // yes.
        EXPECT_EQ(registration.isRegistered(), c.starts);

        // Checking switches it on again: a disabled entry goes.
        registration.setRegistered(true);
        EXPECT_TRUE(registration.isRegistered());
        EXPECT_EQ(storedValue(c.root), quotedPath(path));
        // Only a disabled entry is removed: 0x03 ends as no entry, 0x02 stays 2.
        EXPECT_EQ(approvalState(c.root), c.starts ? std::optional<int>(c.state) : std::nullopt);

        // Unchecking removes both.
        storeApproval(c.root, c.state);
        registration.setRegistered(false);
        EXPECT_FALSE(registration.isRegistered());
        EXPECT_EQ(storedValue(c.root), std::nullopt);
        EXPECT_EQ(approvalState(c.root), std::nullopt);
    }
}

TEST_F(RunKeyTest, WithoutAdministratorRightsAMachinesValueSwitchedOffIsReplacedByTheUsers) {
    const std::wstring machines = L"\"C:\\Program Files\\El-Nuvareth.exe\"";
    storeValue(HKEY_LOCAL_MACHINE, machines);
    storeApproval(HKEY_LOCAL_MACHINE, 0x03);
    // A user's value written beside this entry would not start either, so checking has to clear it
    // as well.
    storeApproval(HKEY_CURRENT_USER, 0x03); // the user's switched off as well
    ProgramAt program(L"C:\\Program Files\\El-Nuvareth.exe");
    RunKeyRegistration registration(program);
    {
        WithoutAdministratorRights user;
        ASSERT_FALSE(canWriteMachineRunKey()) << "the restriction did not take";
        EXPECT_FALSE(registration.isRegistered());
        // The machine's value can be neither rewritten nor switched on from here, so the user's is
        // added, unlike where the machine's value is on.
        registration.setRegistered(true);
        EXPECT_TRUE(registration.isRegistered());
    }
    // The machine's stays as it was; the user's own value starts the program.
    EXPECT_EQ(approvalState(HKEY_LOCAL_MACHINE), 0x03);
    EXPECT_EQ(storedValue(HKEY_CURRENT_USER), quotedPath(L"C:\\Program Files\\El-Nuvareth.exe"));
    EXPECT_EQ(approvalState(HKEY_CURRENT_USER), std::nullopt);
}

namespace {

// Wide text as plain ASCII for the call list: anything else shows as '?'.
std::string ascii(const wchar_t* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

std::string ascii(const wchar_t* text) {
    return ascii(text, wcslen(text));
}

// No registry at all: writes down each call, and answers as told.
class RecordingRegistry : public RegistryApi {
public:
    // The defaults are an administrator on a system with no value yet. Cases name just what
    // differs, and the fields they name must come in this order, as designated initializers
    // require.
    struct Answers {
        bool machineWritable = true; // false: like a user without administrator rights
        bool userKey = true;
        // Fixed for the whole case: setValue and deleteValue do not change it, so a question asked
        // after checking gets the same answer as before.
        bool machineValue = false;
        bool userValue = false;
        std::optional<std::wstring> path = L"C:\\Program Files\\El-Nuvareth.exe";
    };

    explicit RecordingRegistry(Answers answers) : answers_(std::move(answers)) {}

    // Writes the call down before answering, so a refused open is in the list too, with no close
    // after it. An unexpected key or access shows as a question mark and fails the comparison.
    LSTATUS openKey(HKEY root, const wchar_t* subKey, REGSAM access, HKEY* key) override {
        const bool machine = root == HKEY_LOCAL_MACHINE;
        const bool approved = std::wstring(subKey) == RunKeyRegistration::kApprovedKey;
        calls.push_back(std::string("open ") + (machine ? "HKLM" : "HKCU") +
                        (std::wstring(subKey) == kRunKey ? " Run"
                         : approved                      ? " Approved"
                                                         : " ?") +
                        (access == KEY_ALL_ACCESS    ? " all-access"
                         : access == KEY_QUERY_VALUE ? " query"
                         : access == KEY_SET_VALUE   ? " set"
                                                     : " ?"));
        // As where "Startup apps" was never used: no StartupApproved key.
        if (approved)
            return ERROR_FILE_NOT_FOUND;
        // Without administrator rights the machine's Run key can still be opened for queries; any
        // other access is refused.
        if (machine && access != KEY_QUERY_VALUE && !answers_.machineWritable)
            return ERROR_ACCESS_DENIED;
        if (!machine && !answers_.userKey)
            return ERROR_FILE_NOT_FOUND;
        *key = machine ? kMachineKey : kUserKey;
        return ERROR_SUCCESS;
    }
    LSTATUS queryValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                       DWORD* size) override {
        // Marks a query that passes a type, data or size pointer. None of the expected lists has
        // the mark, so the class may ask only whether the value exists.
        calls.push_back("query " + keyName(key) + " " + ascii(name) +
                        (type || data || size ? " reading data" : ""));
        const bool there = key == kMachineKey ? answers_.machineValue : answers_.userValue;
        return there ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }
    LSTATUS setValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data,
                     DWORD size) override {
        // Whole units only, terminator included; a left-over byte is noted in the call text.
        std::wstring text(size / sizeof(wchar_t), L'\0');
        memcpy(text.data(), data, text.size() * sizeof(wchar_t));
        calls.push_back("set " + keyName(key) + " " + ascii(name) +
                        (type == REG_SZ ? " REG_SZ " : " ? ") + ascii(text.data(), text.size()) +
                        (size % sizeof(wchar_t) ? " (odd size)" : ""));
        return ERROR_SUCCESS;
    }
    LSTATUS deleteValue(HKEY key, const wchar_t* name) override {
        calls.push_back("delete " + keyName(key) + " " + ascii(name));
        return ERROR_SUCCESS;
    }
    // Listed so that a key left open, or closed twice, changes the list.
    LSTATUS closeKey(HKEY key) override {
        calls.push_back("close " + keyName(key));
        return ERROR_SUCCESS;
    }
    // As GetModuleFileNameW: a path that does not fit is cut off, and the
    // whole buffer is reported filled.
    DWORD moduleFileName(wchar_t* buffer, DWORD size) override {
        calls.push_back("module path " + std::to_string(size));
        // Also keeps size - 1 below from wrapping round when size is 0.
        if (!answers_.path || size == 0)
            return 0;
        const auto& path = *answers_.path;
        const DWORD length = std::min<DWORD>(static_cast<DWORD>(path.size()), size - 1);
        wmemcpy(buffer, path.c_str(), length);
        buffer[length] = L'\0';
        // A path of 319 characters with size 260 is cut to 259 and answers 260, which tells the
        // caller to try a larger buffer; with size 520 it answers 319.
        return path.size() < size ? length : size;
    }

    std::vector<std::string> calls;

private:
    // Made-up handles that are only compared, never given to Windows. They must differ for keyName
    // to tell them apart.
    inline static const HKEY kMachineKey = reinterpret_cast<HKEY>(0x1001);
    inline static const HKEY kUserKey = reinterpret_cast<HKEY>(0x1002);

    static std::string keyName(HKEY key) {
        return key == kMachineKey ? "machine" : key == kUserKey ? "user" : "?";
    }

    Answers answers_;
};

using Calls = std::vector<std::string>;

// The left list is taken by value and extended, so shared pieces such as ask stay as they are.
Calls operator+(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// The expected lists are put together from named pieces, one for each step the class takes. A
// change in the order or number of its calls therefore shows here even where the registry would
// end up the same.
TEST(RunKeyRegistration, CallsTheRegistryInOrder) {
    // The zero is added as a string of length 1, since a zero in a literal would end it and be
    // lost.
    const auto setQuoted = [](const std::string& path) {
        return " El-Nuvareth REG_SZ \"" + path + "\"" + std::string(1, '\0');
    };
    const std::string set = setQuoted("C:\\Program Files\\El-Nuvareth.exe");
    // 3 + 300 + 1 + 15 = 319 characters: too long for the first buffer of 260, short enough for
    // the second of 520.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'x') + L"\\El-Nuvareth.exe";
    const Calls askMachine = {"open HKLM Run query", "query machine El-Nuvareth", "close machine"};
    const Calls askUser = {"open HKCU Run query", "query user El-Nuvareth", "close user"};
    // Checking asks about both places before it writes. Asking stops after the machine's when that
    // value is there and not switched off.
    const Calls ask = askMachine + askUser;
    const Calls modulePath = {"module path 260"};
    // Kept apart from the close, because an open that is refused has none.
    const std::string openMachine = "open HKLM Run all-access",
                      openUser = "open HKCU Run all-access";
    const Calls uncheckUser = {openUser, "delete user El-Nuvareth", "close user"};
    // Whether "Startup apps" switched the value off; clearing that.
    const Calls approvedMachine = {"open HKLM Approved query"},
                approvedUser = {"open HKCU Approved query"};
    const Calls approved = approvedMachine + approvedUser;
    // After checking: is the machine's value still off?
    const Calls machineStillOff = approved + askMachine;
    Calls neverFits;
    // Gives 260, 520, 1040 and so on up to 16640; the next doubling, 33280, ends the loop and is
    // the last size tried.
    for (DWORD size = MAX_PATH; size < 32768; size *= 2)
        neverFits.push_back("module path " + std::to_string(size));
    neverFits.push_back("module path 33280");

    enum class Action { Ask, Check, Uncheck };
    using enum Action;
    struct Case {
        const char* what;
        Action action;
        RecordingRegistry::Answers answers;
        Calls calls;
        // Compared only when asking; the other actions are judged by their calls alone.
        bool registered = false;
    };
    // Checking writes to the machine's key unless only the user has a value. If that key is
    // refused, it goes on to the user's key only when the machine has no value. Where both have
    // one, the user's is deleted even if the machine's could not be rewritten. When the program's
    // path cannot be had, no registry call is made.
    const Case cases[] = {
        {"asking, nowhere", Ask, {}, ask},
        {"asking, the machine's", Ask, {.machineValue = true}, askMachine + approvedMachine, true},
        {"asking, the user's", Ask, {.userValue = true}, ask + approvedUser, true},
        {"asking without administrator rights, the machine's",
         Ask,
         {.machineWritable = false, .machineValue = true},
         askMachine + approvedMachine,
         true},
        {"asking with no user key",
         Ask,
         {.userKey = false},
         askMachine + Calls{"open HKCU Run query"}},

        {"checking, nowhere",
         Check,
         {},
         modulePath + ask + Calls{openMachine, "set machine" + set, "close machine"} +
             machineStillOff},
        {"checking without administrator rights, nowhere",
         Check,
         {.machineWritable = false},
         modulePath + ask + Calls{openMachine, openUser, "set user" + set, "close user"} +
             machineStillOff},
        {"checking, the machine's",
         Check,
         {.machineValue = true},
         modulePath + ask + Calls{openMachine, "set machine" + set, "close machine"} +
             machineStillOff + approvedMachine},
        {"checking without administrator rights, the machine's",
         Check,
         {.machineWritable = false, .machineValue = true},
         modulePath + ask + Calls{openMachine} + machineStillOff + approvedMachine},
        {"checking, the user's",
         Check,
         {.userValue = true},
         modulePath + ask + Calls{openUser, "set user" + set, "close user"} + machineStillOff},
        {"checking, both",
         Check,
         {.machineValue = true, .userValue = true},
         modulePath + ask + Calls{openMachine, "set machine" + set, "close machine"} + uncheckUser +
             machineStillOff + approvedMachine},
        {"checking without administrator rights, both",
         Check,
         {.machineWritable = false, .machineValue = true, .userValue = true},
         modulePath + ask + Calls{openMachine} + uncheckUser + machineStillOff + approvedMachine},
        {"checking with neither key writable",
         Check,
         {.machineWritable = false, .userKey = false},
         modulePath + askMachine + Calls{"open HKCU Run query", openMachine, openUser} +
             machineStillOff},
        {"checking, the program's path unknown", Check, {.path = std::nullopt}, modulePath},
        {"checking, the program's path longer than MAX_PATH",
         Check,
         {.path = longPath},
         Calls{"module path 260", "module path 520"} + ask +
             Calls{openMachine, "set machine" + setQuoted(ascii(longPath.c_str())),
                   "close machine"} +
             machineStillOff},
        {"checking, the program's path never fits",
         Check,
         {.path = std::wstring(40000, L'x')},
         neverFits},

        {"unchecking",
         Uncheck,
         {.machineValue = true, .userValue = true},
         Calls{openMachine, "delete machine El-Nuvareth", "close machine",
               "open HKLM Approved set"} +
             uncheckUser + Calls{"open HKCU Approved set"}},
        {"unchecking without administrator rights",
         Uncheck,
         {.machineWritable = false, .machineValue = true},
         Calls{openMachine, "open HKLM Approved set"} + uncheckUser +
             Calls{"open HKCU Approved set"}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, made before the registration, so a call made while
        // constructing that would be listed as well.
        RecordingRegistry registry(c.answers);
        RunKeyRegistration registration(registry);
        if (c.action == Ask)
            EXPECT_EQ(registration.isRegistered(), c.registered) << c.what;
        else
            registration.setRegistered(c.action == Check);
        EXPECT_EQ(registry.calls, c.calls) << c.what;
    }
}
