#include "tray_icon_image.h"

#include "resource_ids.h"

namespace {

// comctl32 6's, which the import library of this tool chain lacks.
using LoadIconWithScaleDownCall = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

LoadIconWithScaleDownCall loadIconWithScaleDown() {
    static const auto call = [] {
        HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
        if (!comctl)
            comctl = LoadLibraryW(L"comctl32.dll");
        return comctl ? reinterpret_cast<LoadIconWithScaleDownCall>(reinterpret_cast<void*>(
                            GetProcAddress(comctl, "LoadIconWithScaleDown")))
                      : nullptr;
    }();
    return call;
}

} // namespace

int trayIconSize(UINT dpi) {
    return GetSystemMetricsForDpi(SM_CXSMICON, dpi ? dpi : 96);
}

HICON loadTrayIcon(HINSTANCE instance, UINT dpi) {
    const int size = trayIconSize(dpi);
    HICON icon = nullptr;
    // Scaled down from a larger frame where the file has none of this size,
    // never up from a smaller one.
    if (const auto call = loadIconWithScaleDown())
        call(instance, MAKEINTRESOURCEW(IDI_PROGRAM), size, size, &icon);
    if (!icon)
        icon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, 0));
    return icon;
}
