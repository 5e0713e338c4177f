#pragma once

#include <windows.h>

// The hidden main window: owns the tray icon and its menu, and holds the lines.
class TForm1 {
public:
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle = nullptr;
};

extern TForm1* Form1;
