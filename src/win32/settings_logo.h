#pragma once

#include "gdi_object.h"
#include "picture.h"

#include <windows.h>

#include <optional>

// The maker's logo on the settings window, drawn stretched with its
// transparency onto the face. The stretched copy is kept for the size it was
// last drawn at.
class SettingsLogo {
public:
    SettingsLogo();
    void draw(HDC dc, const RECT& area);

private:
    std::optional<elnuv::Picture> design_;
    GdiObject<HBITMAP> bitmap_;
    SIZE size_{};
};
