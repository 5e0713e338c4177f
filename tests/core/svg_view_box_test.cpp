#include "svg_view_box.h"

#include <gtest/gtest.h>

using namespace elnuv;

TEST(SvgViewBox, WidenedToTheWindowAroundThePicturesPlace) {
    const struct {
        const char* svg;
        ScreenRect place;
        double windowWidth, windowHeight;
        const char* widened;
    } cases[] = {
        // Two units a pixel: the window's 10 x 20 pixels before the picture
        // are 20 x 40 units.
        {R"(<svg viewBox="0 0 200 100"><g/></svg>)",
         {10, 20, 100, 50},
         120,
         90,
         R"(<svg viewBox="-20 -40 240 180"><g/></svg>)"},
        // Commas and fractions; the picture filling the window: as it was.
        {R"(<svg width="9" viewBox="-1.5, 2 ,300 150">)",
         {0, 0, 300, 150},
         300,
         150,
         R"(<svg width="9" viewBox="-1.5 2 300 150">)"},
        // A third of a unit a pixel: written with all its digits.
        {R"(viewBox="0 0 100 100")",
         {1, 0, 300, 300},
         300,
         300,
         R"(viewBox="-0.33333333333333331 0 100 100")"},
    };
    for (const auto& c : cases) {
        const auto widened = widenedViewBox(c.svg, c.place, c.windowWidth, c.windowHeight);
        ASSERT_TRUE(widened) << c.svg;
        EXPECT_EQ(*widened, c.widened);
    }
}

TEST(SvgViewBox, NothingWithoutAViewBoxOfFourNumbers) {
    for (const char* svg :
         {R"(<svg width="250">)", R"(<svg viewBox="0 0 250 150)", R"(<svg viewBox="0 0 250">)",
          R"(<svg viewBox="0 0 250 150 1">)", R"(<svg viewBox="0 0 wide 150">)"})
        EXPECT_FALSE(widenedViewBox(svg, {0, 0, 250, 150}, 250, 150)) << svg;
}
