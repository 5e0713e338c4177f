#include "startup_registration.h"

namespace elnuv {
namespace {

class NoRegistration : public StartupRegistration {
public:
    bool isRegistered() override { return false; }
    void setRegistered(bool) override {}
};

} // namespace

std::unique_ptr<StartupRegistration> createStartupRegistration() {
    return std::make_unique<NoRegistration>();
}

} // namespace elnuv
