/*
 * Makes the windows when the wiring asks and publishes them through the global pointers. The main
 * window comes first, since the bubble is given its handle.
 */
#include "program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

Program::Program(HINSTANCE instance, std::unique_ptr<elnuv::StartupSwitch> registration)
    : instance_(instance), wiring_(std::move(registration), elnuv::createSoundPlayer()) {
    // Points into the wiring, so it is valid only while this Program lives.
    Settings = &wiring_.settings();
}

Program::~Program() = default;

elnuv::ReminderList* Program::makeMainWindow() {
    form1_ = std::make_unique<TForm1>(instance_);
    Form1 = form1_.get();
    return Form1->Loaded() ? &*Form1->Lines : nullptr;
}

void Program::makeBubble(elnuv::ReminderList& lines, elnuv::CueSink& cues,
                         const elnuv::CycleChoices& choices) {
    form2_ = std::make_unique<TForm2>(instance_, Form1->Handle, lines, cues, choices);
    Form2 = form2_.get();
}

void Program::fullScreenWaitChanged() {
    Form2->FullScreenMayHaveChanged();
}
