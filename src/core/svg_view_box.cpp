/*
 * Moves a picture to its place by changing only its viewBox numbers: they are parsed, recomputed
 * in the picture's own units and spliced back, with the rest of the text copied unchanged.
 */
#include "svg_view_box.h"

#include <charconv>
#include <vector>

namespace elnuv {

namespace {

// The view box's numbers, parted by spaces or commas or both.
std::vector<double> numbersOf(std::string_view values) {
    std::vector<double> numbers;
    size_t at = 0;
    while (at < values.size()) {
        const char c = values[at];
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            ++at;
            continue;
        }
        double number = 0;
        // The number is read with a point whatever the locale. Anything unreadable gives an empty
        // list, which the caller's count of four turns down.
        const auto [end, error] =
            std::from_chars(values.data() + at, values.data() + values.size(), number);
        if (error != std::errc())
            return {};
        numbers.push_back(number);
        at = static_cast<size_t>(end - values.data());
    }
    return numbers;
}

// As many digits as tell the number exactly, with a point whatever the locale.
std::string written(double number) {
    char text[32];
    // 17 significant digits bring any double back unchanged, and at most 24 characters fit the
    // buffer.
    const auto end =
        std::to_chars(text, text + sizeof text, number, std::chars_format::general, 17);
    return std::string(text, end.ptr);
}

} // namespace

std::optional<std::string> widenedViewBox(std::string_view svg, ScreenRect place,
                                          double windowWidth, double windowHeight) {
    constexpr std::string_view key = "viewBox=\"";
    const size_t from = svg.find(key);
    if (from == std::string_view::npos)
        return std::nullopt;
    const size_t first = from + key.size();
    const size_t to = svg.find('"', first);
    if (to == std::string_view::npos)
        return std::nullopt;
    const std::vector<double> box = numbersOf(svg.substr(first, to - first));
    if (box.size() != 4)
        return std::nullopt;
    // The picture's units in a pixel, across and down.
    const double unitsX = box[2] / place.width;
    const double unitsY = box[3] / place.height;
    std::string widened(svg.substr(0, first));
    // The origin moves back by the place's offset. A box of "0 0 24 24" placed at 10,20 with size
    // 48x48 in a 200x100 window has 0.5 units a pixel and becomes "-5 -10 100 50".
    widened += written(box[0] - place.left * unitsX) + ' ' + written(box[1] - place.top * unitsY) +
               ' ' + written(windowWidth * unitsX) + ' ' + written(windowHeight * unitsY);
    // The old closing quote stands at `to`, so it is kept.
    widened += svg.substr(to);
    return widened;
}

} // namespace elnuv
