#include "startup_registration_xdg.h"

#include "atomic_file.h"
#include "autostart_entry.h"
#include "executable_path.h"

#include <cstdlib>
#include <fcntl.h>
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

} // namespace

XdgStartupRegistration::XdgStartupRegistration(fs::path machineFolder, fs::path userFolder,
                                               PathSource executable, PathSource workingFolder)
    : machineFolder_(std::move(machineFolder)), userFolder_(std::move(userFolder)),
      executable_(std::move(executable)), workingFolder_(std::move(workingFolder)) {}

fs::path XdgStartupRegistration::entryPath() const {
    if (mayWriteInto(machineFolder_))
        return machineFolder_ / kAutostartEntryName;
    if (userFolder_.empty())
        return {};
    return userFolder_ / kAutostartEntryName;
}

bool XdgStartupRegistration::isRegistered() {
    const auto entry = entryPath();
    std::error_code ec;
    return !entry.empty() && fs::is_regular_file(entry, ec);
}

void XdgStartupRegistration::setRegistered(bool on) {
    const auto entry = entryPath();
    if (entry.empty())
        return;
    std::error_code ec;
    if (!on) {
        fs::remove(entry, ec);
        return;
    }
    const auto text = autostartEntryText(executable_(), workingFolder_());
    if (!text)
        return;
    fs::create_directories(entry.parent_path(), ec);
    writeFileAtomically(entry, *text);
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
