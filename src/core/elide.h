#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace elnuv {

// How wide a text is drawn, in pixels, in the font it is drawn in.
using TextWidth = std::function<int(std::u16string_view)>;

// The text shortened in the middle with an ellipsis (U+2026) so that it is at
// most `width` wide, keeping as much of its start and end as fits (an address
// is recognised by both); the text itself when it fits. Never splits a
// surrogate pair.
std::u16string elideMiddle(std::u16string_view text, int width, const TextWidth& measure);

} // namespace elnuv
