#pragma once

namespace elnuv {

// Whether the program starts when the user logs on. Each system keeps this
// its own way; the settings only ask and switch.
class StartupSwitch {
public:
    virtual ~StartupSwitch() = default;

    // Whether the program starts at logon, as the system reads the
    // registrations it may find.
    virtual bool isRegistered() = 0;

    // On: registers the running program (its path now, its working folder now).
    // Off: removes the registration. Failures are silent.
    virtual void setRegistered(bool on) = 0;
};

} // namespace elnuv
