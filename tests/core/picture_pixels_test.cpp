#include "picture_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace elnuv;

namespace {

Picture pictureOf(int width, int height, std::vector<std::uint32_t> pixels) {
    return {width, height, std::move(pixels)};
}

// A picture drawn in characters, one string a row: '#' opaque, '+' just half
// opaque, '-' just under half, '.' see-through.
Picture drawn(const std::vector<std::string>& rows) {
    Picture picture;
    picture.width = static_cast<int>(rows.front().size());
    picture.height = static_cast<int>(rows.size());
    for (const std::string& row : rows)
        for (char c : row)
            picture.pixels.push_back(c == '#'   ? 0xFF102030u
                                     : c == '+' ? 0x80081018u
                                     : c == '-' ? 0x7F081018u
                                                : 0u);
    return picture;
}

} // namespace

TEST(PicturePixels, ScalingMixesTheFourNearestPixels) {
    // The same size: the picture as it is.
    const Picture small = pictureOf(2, 2, {0xFF000000, 0xFF0000A0, 0xFF000000, 0xFF000000});
    EXPECT_EQ(scaledPicture(small, 2, 2).pixels, small.pixels);

    // Twice the size: the corners keep their pixels, those between mix them
    // by how near each is (the blue of the top right one, 0xA0, alone here).
    const Picture large = scaledPicture(small, 4, 4);
    ASSERT_EQ(large.width, 4);
    ASSERT_EQ(large.height, 4);
    const struct {
        int x, y;
        std::uint32_t pixel;
    } cases[] = {
        {0, 0, 0xFF000000}, {3, 0, 0xFF0000A0}, {0, 3, 0xFF000000},
        {3, 3, 0xFF000000}, {1, 0, 0xFF000028}, // a quarter of the way
        {2, 0, 0xFF000078},                     // three quarters
        {1, 1, 0xFF00001E},                     // a quarter across, three quarters up (0xA0 * 3/16)
        {2, 1, 0xFF00005A},                     // three quarters across and up (0xA0 * 9/16)
    };
    for (const auto& c : cases)
        EXPECT_EQ(large.at(c.x, c.y), c.pixel) << c.x << "," << c.y;

    // A flat area stays flat, whatever the size asked.
    const Picture flat = pictureOf(4, 2, std::vector<std::uint32_t>(8, 0xFF336699));
    const Picture stretched = scaledPicture(flat, 10, 5);
    EXPECT_EQ(stretched.width, 10);
    EXPECT_EQ(stretched.height, 5);
    EXPECT_EQ(stretched.pixels, std::vector<std::uint32_t>(50, 0xFF336699));
}

TEST(PicturePixels, ScalingASoftEdgeLeavesNoDarkRim) {
    // Opaque orange beside see-through black: between them the orange fades
    // out, never darkening towards the black.
    const Picture edge = pictureOf(2, 1, {0xFFFF8000, 0x00000000});
    const Picture wide = scaledPicture(edge, 8, 1);
    for (int x = 0; x < wide.width; ++x) {
        const std::uint32_t pixel = wide.at(x, 0);
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0) {
            EXPECT_EQ(pixel, 0u) << x;
            continue;
        }
        // Premultiplied: red as strong as the alpha, green half of it.
        EXPECT_NEAR(static_cast<double>((pixel >> 16) & 0xFF), alpha, 1) << x;
        EXPECT_NEAR(static_cast<double>((pixel >> 8) & 0xFF), alpha / 2.0, 1) << x;
        EXPECT_EQ(pixel & 0xFF, 0u) << x;
    }
    EXPECT_EQ(wide.at(0, 0), 0xFFFF8000u);
    EXPECT_EQ(wide.at(7, 0), 0u);
}

TEST(PicturePixels, PlacedOnACanvasCutOffWhereItFallsOutside) {
    // A 3 x 2 picture one pixel up and left on a 3 x 3 canvas: its first row
    // and column are cut off, and the canvas is see-through around it.
    const Picture picture = pictureOf(3, 2, {1, 2, 3, 4, 5, 6});
    const Picture canvas = placedOnCanvas(picture, 3, 3, -1, -1);
    EXPECT_EQ(canvas.pixels, (std::vector<std::uint32_t>{5, 6, 0, 0, 0, 0, 0, 0, 0}));
    const Picture moved = placedOnCanvas(picture, 4, 2, 2, 1);
    EXPECT_EQ(moved.pixels, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 1, 2}));
}

TEST(PicturePixels, OverTheKeyColourEdgesAreCutAtHalfOpacity) {
    const std::uint32_t key = 0xFFFF00FF;
    const struct {
        std::uint32_t in; // premultiplied ARGB
        std::uint32_t out;
        const char* what;
    } cases[] = {
        {0x00000000, 0xFFFF00FF, "see-through: the key"},
        {0x7F3F1F0F, 0xFFFF00FF, "under half: the key"},
        {0x80402010, 0xFF804020, "half: its own colour at full strength"},
        {0xFF102030, 0xFF102030, "opaque: as it is"},
        {0xFFFF00FF, 0xFFFF00FE, "the key colour itself: moved off it"},
    };
    Picture picture;
    picture.width = static_cast<int>(std::size(cases));
    picture.height = 1;
    for (const auto& c : cases)
        picture.pixels.push_back(c.in);
    const Picture opaque = opaqueOverKey(picture, key);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(opaque.pixels[i], cases[i].out) << cases[i].what;
}

TEST(PicturePixels, OpaqueRunsMergeRowsAlikeIntoBands) {
    const Picture picture = drawn({
        "..##..#", // 0: two runs...
        "..#+..#", // 1: ...the same two, the half opaque pixel counted in
        "..#-..#", // 2: shorter: a band of its own
        ".......", // 3: nothing
        "..#...#", // 4: as row 2, yet not next to it
        "#######", // 5: one run, the whole row
    });
    const std::vector<ScreenRect> expected = {
        {2, 0, 2, 2}, {6, 0, 1, 2}, {2, 2, 1, 1}, {6, 2, 1, 1},
        {2, 4, 1, 1}, {6, 4, 1, 1}, {0, 5, 7, 1},
    };
    EXPECT_EQ(opaqueRuns(rowsOf(picture)), expected);

    // Rows with more words than pixels (a toolkit's padded ones): the padding
    // is never read as the picture.
    const Picture padded = drawn({".##", "#.#"});
    PixelRows rows = rowsOf(padded);
    rows.width = 2;
    EXPECT_EQ(opaqueRuns(rows), (std::vector<ScreenRect>{{1, 0, 1, 1}, {0, 1, 1, 1}}));
    EXPECT_TRUE(opaqueRuns(rowsOf(drawn({"..", ".-"}))).empty());
}
