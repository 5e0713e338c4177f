#pragma once

#include "program_wiring.h"

#include <windows.h>

#include <memory>

class TForm1;
class TForm2;

// The program's windows, built and connected as elnuv::ProgramWiring orders.
// Neither the windows nor the settings are torn down in order: the program
// ends with ExitProcess, and the settings window is not asked to save.
class Program : private elnuv::ProgramWindows {
public:
    Program(HINSTANCE instance, std::unique_ptr<elnuv::StartupSwitch> registration);
    ~Program() override;

    // False, once the user was told, when thekr.txt cannot be read.
    bool build() { return wiring_.build(*this); }

private:
    elnuv::ReminderList* makeMainWindow() override;
    void makeBubble(elnuv::ReminderList& lines, elnuv::CueSink& cues,
                    const elnuv::CycleChoices& choices) override;
    void fullScreenWaitChanged() override;

    HINSTANCE instance_;
    elnuv::ProgramWiring wiring_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};
