#pragma once

#include <string>
#include <string_view>

// Numbers in the digits a locale writes them with ("٥", "۵", "৫" for 5), for
// a face whose number box does not follow the locale by itself.
namespace elnuv {

// `n` (not negative) written with `digits`, the locale's ten from zero to
// nine; with 0 to 9 where `digits` is not ten characters.
std::u16string writtenWithDigits(int n, std::u16string_view digits);

// `text` with every decimal digit of the scripts a number box may be typed
// in (Arabic-Indic, Extended Arabic-Indic, Devanagari, Bengali, full-width)
// as the digit 0 to 9 it stands for; everything else unchanged.
std::u16string withLatinDigits(std::u16string_view text);

} // namespace elnuv
