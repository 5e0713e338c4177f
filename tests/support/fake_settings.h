#pragma once

// The settings as the cycle and the settings window see them, without a system.

#include "display_cycle.h"
#include "startup_switch.h"

#include <string>
#include <vector>

namespace elnuv::testing {

// The cycle's pace and full-screen wait, as the test sets them.
struct FakeChoices : CycleChoices {
    int minutes = 5;
    bool wait = true;
    int everyMinutes() const override { return minutes; }
    bool waitWhileFullScreen() const override { return wait; }
};

// Start-with-system without the system: writes what it is asked into a log
// the test holds ("asked", "registered", "removed"), in order.
class FakeStartupSwitch : public StartupSwitch {
public:
    FakeStartupSwitch(bool registered, std::vector<std::string>* log)
        : registered_(registered), log_(log) {}
    bool isRegistered() override {
        log_->push_back("asked");
        return registered_;
    }
    void setRegistered(bool on) override {
        registered_ = on;
        log_->push_back(on ? "registered" : "removed");
    }

private:
    bool registered_;
    std::vector<std::string>* log_;
};

} // namespace elnuv::testing
