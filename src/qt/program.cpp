#include "program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

Program::Program(std::unique_ptr<elnuv::StartupRegistration> registration,
                 std::unique_ptr<elnuv::SoundPlayer> player)
    : settings_(std::move(registration)), cycle_(settings_, std::move(player)) {
    Settings = &settings_;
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

bool Program::build() {
    form1_ = std::make_unique<TForm1>();
    Form1 = form1_.get();
    if (!Form1->Loaded())
        return false;

    // The bubble's cycle takes its lines from the main window and is placed
    // against its frame; its cues, its pace and its full-screen wait follow
    // the live settings.
    form2_ = std::make_unique<TForm2>(*Form1, *Form1->Lines, cycle_.cues(), cycle_.choices());
    Form2 = form2_.get();
    cycle_.onWaitWhileFullScreenChanged([] { Form2->FullScreenMayHaveChanged(); });

    settings_.load();
    cycle_.prepareSounds();
    return true;
}
