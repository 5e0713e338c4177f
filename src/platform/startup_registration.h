#pragma once

#include <memory>

namespace elnuv {

// Whether the program starts when the user logs on.
class StartupRegistration {
public:
    virtual ~StartupRegistration() = default;

    // Whether the program starts at logon, as the system reads the
    // registrations it may find.
    virtual bool isRegistered() = 0;

    // On: registers the running program (its path now, its working folder now).
    // Off: removes the registration. Failures are silent.
    virtual void setRegistered(bool on) = 0;
};

std::unique_ptr<StartupRegistration> createStartupRegistration();

} // namespace elnuv
