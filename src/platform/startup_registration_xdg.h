#pragma once

#include "startup_registration.h"

#include <filesystem>
#include <functional>

namespace elnuv {

// Start-with-system as an XDG autostart entry: in the machine-wide folder when
// the program may write there (it then starts for every user), otherwise in the
// user's own. The check looks where the entry would be written, so the box
// shows what a change would act on.
class XdgStartupRegistration : public StartupRegistration {
public:
    using PathSource = std::function<std::filesystem::path()>;

    // The running program's path and the current folder are read when the
    // entry is written; tests put their own in.
    XdgStartupRegistration(std::filesystem::path machineFolder, std::filesystem::path userFolder,
                           PathSource executable, PathSource workingFolder);

    bool isRegistered() override;
    void setRegistered(bool on) override;

    // Where the entry is, or would be, now; empty when neither folder can be used.
    std::filesystem::path entryPath() const;

private:
    std::filesystem::path machineFolder_;
    std::filesystem::path userFolder_;
    PathSource executable_;
    PathSource workingFolder_;
};

} // namespace elnuv
