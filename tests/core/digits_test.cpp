#include "digits.h"

#include <gtest/gtest.h>

namespace {

TEST(Digits, ANumberInTheLocalesDigitsAndBack) {
    const struct {
        int n;
        std::u16string_view digits;
        std::u16string_view written;
    } cases[] = {
        {5, u"٠١٢٣٤٥٦٧٨٩", u"٥"},
        {120, u"۰۱۲۳۴۵۶۷۸۹", u"۱۲۰"},
        {0, u"০১২৩৪৫৬৭৮৯", u"০"},
        {15, u"0123456789", u"15"},
        // Not ten digits: the locale said nothing usable.
        {42, u"", u"42"},
        {42, u"٠١٢", u"42"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elnuv::writtenWithDigits(c.n, c.digits), c.written) << c.n;
        EXPECT_EQ(elnuv::withLatinDigits(c.written),
                  std::u16string(elnuv::writtenWithDigits(c.n, u"")))
            << c.n;
    }
    // Typed digits of any script read alike; what is no digit stays.
    EXPECT_EQ(elnuv::withLatinDigits(u"١5۷৯०９x-"), u"157909x-");
}

} // namespace
