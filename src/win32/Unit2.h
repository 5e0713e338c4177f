#pragma once

#include <windows.h>

// The bubble: a see-through, topmost window that never takes the focus.
class TForm2 {
public:
    TForm2();
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND Handle = nullptr;
};

extern TForm2* Form2;
