#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The texts of the user's interface language, as Windows reports it, over the
// program's English ones; and whether its windows are laid out right to left.
// Chosen the first time any of these is asked for.

// The text to show for the English `source` on the window class `context`
// ("TForm1", "TForm3"): its translation, else `source` itself. Lives as long
// as the program (or `source`).
const wchar_t* translated(const wchar_t* context, const wchar_t* source);

// The form of `source` that goes with the number `n`, which it does not
// show itself ("minute" for 1, "minutes" for 2 in English).
const wchar_t* translatedForCount(const wchar_t* context, const wchar_t* source, unsigned long n);

// The same for a text any window may show (an error's message).
std::wstring_view translatedFromAnyWindow(std::wstring_view source);

// The ten digits, zero to nine, that the chosen language's locale writes
// numbers with ("٠١٢٣٤٥٦٧٨٩" for Arabic in Saudi Arabia).
std::wstring numberDigits();

// Whether the texts are another language's than the program's own English.
bool translating();

// Whether the language chosen is written right to left.
bool rightToLeft();

// What a window, a menu item or a message box adds to lay itself out in the
// direction of the language: WS_EX_LAYOUTRTL; MFT_RIGHTJUSTIFY; MB_RTLREADING
// and MB_RIGHT. Nothing for left to right.
DWORD layoutExStyle();
UINT menuItemOrder();
UINT messageBoxReading();

// Chooses the language of a tag such as "ar-SA" instead of the user's (the
// tests; "en" for the program's own texts).
void useLanguage(std::wstring_view tag);
