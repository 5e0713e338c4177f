/*
 * Decodes the logo once, at construction, and blends it into the area asked for; without a decoded
 * picture nothing is drawn.
 */
#include "settings_logo.h"

#include "resource_ids.h"

SettingsLogo::SettingsLogo() : design_(loadPngResource(GetModuleHandleW(nullptr), IDR_LOGO_PNG)) {}

void SettingsLogo::draw(HDC dc, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (!design_ || width <= 0 || height <= 0)
        return;
    // Painting again at 120 x 40 reuses the bitmap; 150 x 50 scales afresh from the original.
    if (!bitmap_ || size_.cx != width || size_.cy != height) {
        bitmap_.reset(createPictureBitmap(elnuv::scaledPicture(*design_, width, height)));
        size_ = {width, height};
    }
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bitmap_.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, area.left, area.top, width, height, source, 0, 0, width, height, blend);
    // Deselected first, so that the kept bitmap can be deleted later.
    SelectObject(source, old);
    DeleteDC(source);
}
