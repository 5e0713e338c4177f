#include "elide.h"

namespace elnuv {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string elideMiddle(std::u16string_view text, int width, const TextWidth& measure) {
    if (measure(text) <= width)
        return std::u16string(text);
    // Fewer and fewer of the text's units around the ellipsis, the start
    // keeping the odd one.
    for (size_t keep = text.size(); keep-- > 0;) {
        size_t front = (keep + 1) / 2;
        size_t back = keep / 2;
        if (front > 0 && isHighSurrogate(text[front - 1]))
            --front;
        if (back > 0 && isLowSurrogate(text[text.size() - back]))
            --back;
        std::u16string shortened(text.substr(0, front));
        shortened += u'\u2026';
        shortened += text.substr(text.size() - back);
        if (measure(shortened) <= width)
            return shortened;
    }
    return u"\u2026";
}

} // namespace elnuv
