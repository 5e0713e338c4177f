#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

// A picture in 32-bit BGRA, each colour already multiplied by its alpha as
// AlphaBlend wants it, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Decodes a PNG held as an RCDATA resource of `module`; nothing when the
// resource is missing or is no picture Windows can read.
std::optional<Picture> loadPngResource(HMODULE module, int id);

// The picture stretched to width x height (smoothly, so a shrunk or enlarged
// edge stays soft).
Picture scaledPicture(const Picture& picture, int width, int height);

// A top-down 32-bit DIB section holding the picture, ready for AlphaBlend
// (AC_SRC_ALPHA); the caller deletes it with DeleteObject. Null on failure.
HBITMAP createPictureBitmap(const Picture& picture);

// The picture made opaque for a window see-through by a colour key: pixels at
// least half opaque show their own colour at full strength, the rest the key.
// A hard edge, but a clean one: a soft edge mixed with the key colour would
// leave a rim of near-key pixels around the picture. A pixel that happens to
// be the key colour itself is moved one step off it, so it is never lost.
Picture opaqueOverKey(const Picture& picture, COLORREF key);
