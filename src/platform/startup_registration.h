#pragma once

#include "startup_switch.h"

#include <memory>

namespace elnuv {

// Whether the program starts when the user logs on, as this system keeps it.
class StartupRegistration : public StartupSwitch {};

std::unique_ptr<StartupRegistration> createStartupRegistration();

} // namespace elnuv
