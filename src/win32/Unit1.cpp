#include "Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(HINSTANCE) {}

TForm1::~TForm1() = default;
