#pragma once

#include "program_wiring.h"

#include <memory>

class TForm1;
class TForm2;

// The program's windows, built and connected as elnuv::ProgramWiring orders;
// the widget tests build them the same way.
class Program : private elnuv::ProgramWindows {
public:
    Program(std::unique_ptr<elnuv::StartupSwitch> registration,
            std::unique_ptr<elnuv::SoundPlayer> player);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False, once the user was told, when thekr.txt cannot be read.
    bool build() { return wiring_.build(*this); }

    elnuv::SettingsState& settings() { return wiring_.settings(); }

private:
    elnuv::ReminderList* makeMainWindow() override;
    void makeBubble(elnuv::ReminderList& lines, elnuv::CueSink& cues,
                    const elnuv::CycleChoices& choices) override;
    void fullScreenWaitChanged() override;

    elnuv::ProgramWiring wiring_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};
