#include "program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

Program::Program(std::unique_ptr<elnuv::StartupSwitch> registration,
                 std::unique_ptr<elnuv::SoundPlayer> player)
    : wiring_(std::move(registration), std::move(player)) {
    Settings = &wiring_.settings();
}

Program::~Program() {
    // The windows go before the settings and cues they show and play.
    Form2 = nullptr;
    form2_.reset();
    Form3 = nullptr; // owned by the main window
    Form1 = nullptr;
    form1_.reset();
    Settings = nullptr;
}

elnuv::ReminderList* Program::makeMainWindow() {
    form1_ = std::make_unique<TForm1>();
    Form1 = form1_.get();
    return Form1->Loaded() ? &*Form1->Lines : nullptr;
}

void Program::makeBubble(elnuv::ReminderList& lines, elnuv::CueSink& cues,
                         const elnuv::CycleChoices& choices) {
    // Placed against the main window's frame.
    form2_ = std::make_unique<TForm2>(*Form1, lines, cues, choices);
    Form2 = form2_.get();
}

void Program::fullScreenWaitChanged() {
    Form2->FullScreenMayHaveChanged();
}
