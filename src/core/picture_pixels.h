#pragma once

#include "window_placement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace elnuv {

// A picture in 32-bit words, alpha in the top byte and blue in the low one
// (a DIB's BGRA, a QImage's ARGB32), each colour already multiplied by its
// alpha, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Rows of 32-bit pixels held elsewhere (a Picture's, a toolkit's image's),
// alpha in the top byte.
struct PixelRows {
    const std::uint32_t* first = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // words from the start of one row to the next

    const std::uint32_t* row(int y) const { return first + static_cast<std::size_t>(y) * stride; }
};

inline PixelRows rowsOf(const Picture& picture) {
    return {picture.pixels.data(), picture.width, picture.height,
            static_cast<std::size_t>(picture.width)};
}

// The picture stretched to width x height (smoothly, so a shrunk or enlarged
// edge stays soft).
Picture scaledPicture(const Picture& picture, int width, int height);

// A see-through picture of width x height with `picture` on it, its top-left
// corner at (left, top); what falls outside is cut off.
Picture placedOnCanvas(const Picture& picture, int width, int height, int left, int top);

// The picture made opaque for a window see-through by a colour key
// (`keyPixel`, an opaque pixel): pixels at least half opaque show their own
// colour at full strength, the rest the key. A hard edge, but a clean one: a
// soft edge mixed with the key colour would leave a rim of near-key pixels
// around the picture. A pixel that happens to be the key colour itself is
// moved one step off it, so it is never lost.
Picture opaqueOverKey(const Picture& picture, std::uint32_t keyPixel);

// Where a picture is at least half opaque: the opaque runs of its rows, rows
// alike merged into one band, in the order of their top edges.
std::vector<ScreenRect> opaqueRuns(PixelRows picture);

} // namespace elnuv
