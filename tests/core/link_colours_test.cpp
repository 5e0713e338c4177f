/*
 * Pins down the contrast ratio of two colours and the pair of link colours chosen for a
 * background. On the light faces listed, navy and red must come back unchanged; on the darker and
 * middle ones the chosen pair must reach kReadableContrast while keeping its hues. One dark face
 * has its exact result fixed as well.
 */
#include "link_colours.h"

#include <gtest/gtest.h>

#include <string>

using namespace elnuv;

namespace {

std::string show(Rgb c) {
    return "rgb(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
           std::to_string(c.blue) + ")";
}

} // namespace

// WCAG divides the lighter relative luminance plus 0.05 by the darker plus 0.05: white and black
// give 1.05 / 0.05 = 21, and a colour with itself gives 1, the lowest ratio there is.
TEST(LinkColours, ContrastFollowsWcag) {
    // WCAG's own end points and the ratio of navy on the dark face it failed on.
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    // Swapping the two colours must not change the ratio, so callers need not know which is
    // lighter.
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({119, 119, 119}, {119, 119, 119}), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kNavy, {0x31, 0x31, 0x31}), 1.23, 0.01);
    EXPECT_NEAR(contrastRatio(kRed, {255, 255, 255}), 4.0, 0.01);
}

TEST(LinkColours, DesignColoursOnLightFacesReadableOnDarkOnes) {
    struct Case {
        const char* face;
        Rgb background;
        bool design; // navy and red exactly
    };
    const Case cases[] = {
        {"white", {255, 255, 255}, true},
        {"Fusion's light face", {239, 239, 239}, true},
        {"Windows button face", {240, 240, 240}, true},
        {"Adwaita light", {246, 245, 244}, true},
        {"light grey", {192, 192, 192}, true},
        {"Adwaita dark", {0x31, 0x31, 0x31}, false},
        {"Breeze dark", {0x31, 0x36, 0x3b}, false},
        {"Fusion dark", {53, 53, 53}, false},
        {"black", {0, 0, 0}, false},
        {"dark blue", {0, 0, 64}, false},
        {"navy itself", kNavy, false},
        {"dark red", {96, 0, 0}, false},
        {"middle grey", {119, 119, 119}, false},
        {"lighter middle grey", {128, 128, 128}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const LinkColours chosen = linkColoursOn(c.background);
        if (c.design) {
            EXPECT_EQ(chosen, (LinkColours{kNavy, kRed}));
            // The design colours are wanted exactly on these faces, so they are not measured
            // against kReadableContrast here.
            continue;
        }
        EXPECT_GE(contrastRatio(chosen.rest, c.background), kReadableContrast) << show(chosen.rest);
        EXPECT_GE(contrastRatio(chosen.hover, c.background), kReadableContrast)
            << show(chosen.hover);
        // Still a blue and a red, and told apart from each other.
        EXPECT_GT(chosen.rest.blue, chosen.rest.red) << show(chosen.rest);
        EXPECT_GT(chosen.hover.red, chosen.hover.blue) << show(chosen.hover);
        EXPECT_NE(chosen.rest, chosen.hover);
    }
}

TEST(LinkColours, LightBlueAndLightRedOnAdwaitaDark) {
    // Not merely lightened to white: the hues stay.
    const LinkColours chosen = linkColoursOn({0x31, 0x31, 0x31});
    EXPECT_EQ(chosen, (LinkColours{{128, 170, 255}, {255, 128, 128}}));
}
