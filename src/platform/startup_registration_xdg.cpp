#include "startup_registration_xdg.h"

#include "atomic_file.h"
#include "autostart_entry.h"
#include "executable_path.h"
#include "regular_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace elnuv {
namespace fs = std::filesystem;

namespace {

// Whether files can be made in `folder`, creating it (and any missing parents)
// first if need be: decided by the nearest folder that exists. Asks the
// kernel for the effective user, so root, read-only mounts and ACLs all count.
bool mayWriteInto(const fs::path& folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    fs::path existing = folder;
    while (!fs::exists(fs::symlink_status(existing, ec)) && existing.has_relative_path())
        existing = existing.parent_path();
    return fs::is_directory(existing, ec) &&
           faccessat(AT_FDCWD, existing.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// What lies at an entry's place: nothing, an entry switched on, or one switched
// off (a file that cannot be read counts as off: it is not rewritten blind).
enum class Entry { None, On, Off };

Entry entryAt(const fs::path& folder) {
    if (folder.empty())
        return Entry::None;
    const auto file = folder / kAutostartEntryName;
    struct stat entry {};
    if (::lstat(file.c_str(), &entry) != 0) // even a broken link stands there
        return Entry::None;
    // Entries are a few hundred bytes; a megabyte is plenty for any real one.
    const auto text = readRegularFile(file, 1 << 20);
    return text && autostartEntryEnabled(*text) ? Entry::On : Entry::Off;
}

// A folder made for the user's entry is theirs alone; one made for the
// machine's is readable by every user it starts the program for.
bool writeEntry(const fs::path& folder, const std::string& text, fs::perms folderMode) {
    if (folder.empty() || !createFolders(folder, folderMode))
        return false;
    return writeFileAtomically(folder / kAutostartEntryName, text) == WriteResult::Written;
}

constexpr auto kUserFolders = fs::perms::owner_all;
constexpr auto kMachineFolders = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;

void removeEntry(const fs::path& folder) {
    std::error_code ec;
    if (!folder.empty())
        fs::remove(folder / kAutostartEntryName, ec);
}

} // namespace

XdgStartupRegistration::XdgStartupRegistration(fs::path machineFolder, fs::path userFolder,
                                               PathSource executable, PathSource workingFolder)
    : machineFolder_(std::move(machineFolder)), userFolder_(std::move(userFolder)),
      executable_(std::move(executable)), workingFolder_(std::move(workingFolder)) {}

bool XdgStartupRegistration::isRegistered() {
    const Entry user = entryAt(userFolder_);
    return (user != Entry::None ? user : entryAt(machineFolder_)) == Entry::On;
}

void XdgStartupRegistration::setRegistered(bool on) {
    const Entry user = entryAt(userFolder_);
    const Entry machine = entryAt(machineFolder_);
    if (on) {
        // The machine's entry starts the program already and this user may not
        // change it; a copy in the user's folder would only hide it.
        const bool machineWritable = mayWriteInto(machineFolder_);
        if (user == Entry::None && machine == Entry::On && !machineWritable)
            return;
        const auto text = autostartEntryText(executable_(), workingFolder_());
        if (!text)
            return;
        if (user == Entry::None && machineWritable)
            writeEntry(machineFolder_, *text, kMachineFolders);
        else
            writeEntry(userFolder_, *text, kUserFolders);
        return;
    }
    if (machine != Entry::None && mayWriteInto(machineFolder_))
        removeEntry(machineFolder_);
    if (entryAt(machineFolder_) == Entry::On)
        writeEntry(userFolder_, disabledAutostartEntryText(), kUserFolders);
    else if (user != Entry::None)
        removeEntry(userFolder_);
}

std::unique_ptr<StartupRegistration> createStartupRegistration() {
    return std::make_unique<XdgStartupRegistration>(
        "/etc/xdg/autostart",
        userAutostartFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        runningExecutablePath, [] {
            std::error_code ec;
            return fs::current_path(ec);
        });
}

} // namespace elnuv
