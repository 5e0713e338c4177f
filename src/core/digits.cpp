/*
 * Writes numbers in a locale's digits and turns such digits back into 0 to 9.
 */
#include "digits.h"

namespace elnuv {

std::u16string writtenWithDigits(int n, std::u16string_view digits) {
    if (digits.size() != 10)
        digits = u"0123456789";
    std::u16string written;
    // Runs once even for 0, which gives one digit rather than empty text.
    do {
        written.insert(written.begin(), digits[static_cast<std::size_t>(n % 10)]);
        n /= 10;
    } while (n > 0);
    return written;
}

std::u16string withLatinDigits(std::u16string_view text) {
    // The first digit, zero, of each script's run of ten.
    static constexpr char16_t kZeros[] = {u'\u0660', u'\u06F0', u'\u0966', u'\u09E6', u'\uFF10'};
    std::u16string latin(text);
    // U+0665 less its zero U+0660 is 5, giving '5'.
    for (char16_t& c : latin)
        for (const char16_t zero : kZeros)
            if (c >= zero && c <= zero + 9)
                c = static_cast<char16_t>(u'0' + (c - zero));
    return latin;
}

} // namespace elnuv
