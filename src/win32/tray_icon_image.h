#pragma once

#include <windows.h>

// The tray's picture at this DPI: the small-icon size the system asks for
// there (16 px at 100 %, 20 at 125 %, 24 at 150 % ...), from the icon's own
// frame of that size rather than one shrunk or blown up from another.
int trayIconSize(UINT dpi);
HICON loadTrayIcon(HINSTANCE instance, UINT dpi);
