#pragma once

#include "startup_registration.h"

#include <filesystem>
#include <functional>

namespace elnuv {

// Start-with-system as an XDG autostart entry. Desktops read the user's
// autostart folder over the machine's: an entry there hides one of the same
// name in the machine's folder, and either may be switched off in place
// (Hidden=true), which is how desktops let the user turn an entry off.
//
// Registered: the entry that counts for this user (the user's, else the
// machine's) is there and switched on.
// On: the entry that counts is rewritten where it lies; a new one goes to the
// machine's folder when the program may write there (it then starts for every
// user), otherwise to the user's. A machine entry that is on and cannot be
// written is left as it is.
// Off: every copy this user may remove goes; a machine entry that stays is
// switched off for this user by a switched-off entry in the user's folder.
class XdgStartupRegistration : public StartupRegistration {
public:
    using PathSource = std::function<std::filesystem::path()>;

    // The running program's path and the current folder are read when the
    // entry is written; tests put their own in.
    XdgStartupRegistration(std::filesystem::path machineFolder, std::filesystem::path userFolder,
                           PathSource executable, PathSource workingFolder);

    bool isRegistered() override;
    void setRegistered(bool on) override;

private:
    std::filesystem::path machineFolder_;
    std::filesystem::path userFolder_;
    PathSource executable_;
    PathSource workingFolder_;
};

} // namespace elnuv
