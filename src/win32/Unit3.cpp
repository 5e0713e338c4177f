#include "Unit3.h"

TForm3* Form3 = nullptr;
elnuv::SettingsState* Settings = nullptr;

TForm3::TForm3(elnuv::SettingsState& settings, HWND) : settings_(settings) {}

TForm3::~TForm3() = default;

void TForm3::Show() {}

bool TForm3::HandleDialogMessage(MSG&) {
    return false;
}
