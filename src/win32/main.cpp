#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    TForm1 form1(instance);
    Form1 = &form1;
    return 0;
}
