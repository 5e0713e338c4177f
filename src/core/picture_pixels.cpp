/*
 * Resamples, places and cuts out pictures of premultiplied 32-bit pixels. The functions share no
 * state: the three that return a Picture build a new one and leave their argument untouched, so
 * results can be passed from one to the next. One test, alpha of at least 128, decides what counts
 * as opaque both when a picture is flattened against a key colour and when its shape is turned
 * into rectangles, so both cut a given picture along the same edge.
 */
#include "picture_pixels.h"

#include <algorithm>
#include <cmath>

namespace elnuv {

namespace {

// At least half opaque: what the faces cut their windows' shapes at.
bool opaque(std::uint32_t pixel) {
    return (pixel >> 24) >= 128;
}

} // namespace

Picture scaledPicture(const Picture& picture, int width, int height) {
    if (width == picture.width && height == picture.height)
        return picture;
    Picture result;
    result.width = std::max(width, 1);
    result.height = std::max(height, 1);
    result.pixels.resize(static_cast<size_t>(result.width) * static_cast<size_t>(result.height));
    // A source without pixels gives a fully transparent result of the asked size; the loops below
    // would have nothing to read.
    if (picture.pixels.empty())
        return result;
    // Each target pixel's centre mapped back into the source, and the four
    // source pixels around it mixed; premultiplied colours mix without halos.
    const double sx = static_cast<double>(picture.width) / result.width;
    const double sy = static_cast<double>(picture.height) / result.height;
    for (int y = 0; y < result.height; ++y) {
        // The halves line up pixel centres rather than corners. Shrinking 4 rows to 2 makes sy 2,
        // so row 0 lands on 0.5 * 2 - 0.5 = 0.5, an even mix of source rows 0 and 1. Enlarging 2
        // to 4 gives -0.25 for row 0, which the clamp turns into 0.
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, picture.height - 1.0);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, picture.height - 1);
        const double wy = fy - y0;
        for (int x = 0; x < result.width; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, picture.width - 1.0);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, picture.width - 1);
            const double wx = fx - x0;
            const std::uint32_t corners[4] = {picture.at(x0, y0), picture.at(x1, y0),
                                              picture.at(x0, y1), picture.at(x1, y1)};
            const double weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            std::uint32_t mixed = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                double channel = 0;
                for (int i = 0; i < 4; ++i)
                    channel += weights[i] * ((corners[i] >> shift) & 0xFF);
                // Bounded to a byte so that no channel carries into its neighbour. Alpha is mixed
                // with the same weights as the colours, so a colour no greater than its alpha
                // stays that way.
                mixed |= static_cast<std::uint32_t>(std::lround(std::min(channel, 255.0))) << shift;
            }
            result.pixels[static_cast<size_t>(y) * static_cast<size_t>(result.width) +
                          static_cast<size_t>(x)] = mixed;
        }
    }
    return result;
}

Picture placedOnCanvas(const Picture& picture, int width, int height, int left, int top) {
    Picture canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // Canvas row y shows source row y - top, so a negative top skips the picture's first rows:
        // with top = -2, canvas row 0 shows source row 2.
        const int sy = y - top;
        if (sy < 0 || sy >= picture.height)
            continue;
        for (int x = 0; x < width; ++x) {
            const int sx = x - left;
            if (sx >= 0 && sx < picture.width)
                canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                              static_cast<size_t>(x)] = picture.at(sx, sy);
        }
    }
    return canvas;
}

Picture opaqueOverKey(const Picture& picture, std::uint32_t keyPixel) {
    Picture result = picture;
    for (std::uint32_t& pixel : result.pixels) {
        if (!opaque(pixel)) {
            pixel = keyPixel;
            continue;
        }
        const std::uint32_t alpha = pixel >> 24;
        std::uint32_t full = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            // Undoes the premultiplication, rounding to nearest: a channel of 64 under alpha 128
            // becomes (16320 + 64) / 128 = 128. Alpha is at least 128 here, so the division is
            // never by zero; the limit of 255 catches a channel larger than its alpha.
            const std::uint32_t channel = (pixel >> shift) & 0xFF;
            full |= std::min<std::uint32_t>((channel * 255 + alpha / 2) / alpha, 255) << shift;
        }
        if (full == keyPixel)
            full ^= 1; // blue one step off
        pixel = full;
    }
    return result;
}

std::vector<ScreenRect> opaqueRuns(PixelRows picture) {
    std::vector<ScreenRect> rects;
    std::vector<ScreenRect> row;
    size_t band = 0; // the first rectangle of the last band
    for (int y = 0; y < picture.height; ++y) {
        row.clear();
        const std::uint32_t* pixels = picture.row(y);
        for (int x = 0; x < picture.width;) {
            if (!opaque(pixels[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width && opaque(pixels[x]))
                ++x;
            row.push_back({start, y, x - start, 1});
        }
        // A row extends the last band only when it directly follows it and has the same runs, left
        // edge and width alike. Three equal rows from y = 0 with one run over columns 3 to 7 end
        // as the single rectangle {3, 0, 5, 3}.
        const bool same =
            !row.empty() && rects.size() - band == row.size() &&
            rects[band].top + rects[band].height == y &&
            std::equal(row.begin(), row.end(), rects.begin() + static_cast<std::ptrdiff_t>(band),
                       [](const ScreenRect& a, const ScreenRect& b) {
                           return a.left == b.left && a.width == b.width;
                       });
        if (same) {
            for (size_t i = band; i < rects.size(); ++i)
                ++rects[i].height;
        } else {
            // An empty row also moves band to the end, so the next row with runs starts a new
            // band.
            band = rects.size();
            rects.insert(rects.end(), row.begin(), row.end());
        }
    }
    return rects;
}

} // namespace elnuv
