#pragma once

#include "picture_pixels.h"

#include <windows.h>

#include <cstdint>
#include <optional>

// Decodes a PNG held as an RCDATA resource of `module` into premultiplied
// BGRA, as AlphaBlend wants it; nothing when the resource is missing or is no
// picture Windows can read.
std::optional<elnuv::Picture> loadPngResource(HMODULE module, int id);

// A top-down 32-bit DIB section holding the picture, ready for AlphaBlend
// (AC_SRC_ALPHA); the caller deletes it with DeleteObject. Null on failure.
HBITMAP createPictureBitmap(const elnuv::Picture& picture);

// A colour as an opaque pixel of a DIB's BGRA word: blue in the low byte.
inline std::uint32_t opaquePixelOf(COLORREF colour) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}
