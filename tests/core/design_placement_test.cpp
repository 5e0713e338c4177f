#include "design_placement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace elnuv;

namespace {

// A small window: one group box holding a label before a name, a browse
// button after it, a caption below and a centred picture.
enum { kGroup, kLabel, kName, kBrowse, kCaption, kPicture };

std::vector<DesignControl> design(int labelNeeds, int captionNeeds) {
    return {
        {{8, 8, 180, 80}, -1, Fit::Group},
        {{10, 10, 40, 13}, kGroup, Fit::Label, labelNeeds},
        {{60, 8, 80, 21}, kGroup, Fit::Name},
        {{150, 8, 20, 21}, kGroup, Fit::Trailing},
        {{10, 40, 100, 17}, kGroup, Fit::Caption, captionNeeds},
        {{50, 60, 80, 10}, kGroup, Fit::Centred},
    };
}

} // namespace

TEST(DesignPlacement, TheDesignAsDrawnScaledCornerByCorner) {
    const DesignPlacement at96 = placeDesign(design(30, 90), 200, 100, 96, false);
    EXPECT_EQ(at96.clientWidth, 200);
    EXPECT_EQ(at96.clientHeight, 100);
    EXPECT_EQ(at96.places[kGroup], (ScreenRect{8, 8, 180, 80}));
    EXPECT_EQ(at96.places[kName], (ScreenRect{68, 16, 80, 21})) << "from the group's corner";

    // At 150%: each edge is scaled, so neighbours that touch still touch.
    const DesignPlacement at144 = placeDesign(design(30, 90), 200, 100, 144, false);
    EXPECT_EQ(at144.clientWidth, 300);
    EXPECT_EQ(at144.places[kName], (ScreenRect{102, 24, 120, 32}));
    const ScreenRect label = at144.places[kLabel];
    EXPECT_EQ(label, (ScreenRect{27, 27, 60, 20}));
}

TEST(DesignPlacement, EnglishCaptionsGrowWithinTheirGroupOnly) {
    // A stand-in font wider than the design's: the caption grows up to its
    // group's edge less the margin, and nothing else moves.
    const DesignPlacement placed = placeDesign(design(45, 400), 200, 100, 96, false);
    EXPECT_EQ(placed.clientWidth, 200);
    EXPECT_EQ(placed.places[kCaption], (ScreenRect{18, 48, 8 + 180 - 18 - 4, 17}));
    EXPECT_EQ(placed.places[kName].left, 68);
    EXPECT_EQ(placed.places[kLabel].width, 45);
}

TEST(DesignPlacement, TranslatedCaptionsWidenTheWindowAndMoveTheNames) {
    struct Case {
        int labelNeeds, captionNeeds, dpi;
        int wider, labelsOver; // at 96 DPI
    };
    for (const Case& c : {Case{30, 90, 96, 0, 0}, Case{65, 90, 96, 0, 15}, Case{30, 186, 96, 20, 0},
                          Case{98, 279, 144, 20, 15}}) {
        SCOPED_TRACE(testing::Message() << c.labelNeeds << " " << c.captionNeeds << " " << c.dpi);
        const DesignPlacement placed =
            placeDesign(design(c.labelNeeds, c.captionNeeds), 200, 100, c.dpi, true);
        const auto s = [&](int v) { return (v * c.dpi + 48) / 96; };
        EXPECT_EQ(placed.clientWidth, s(200 + c.wider));
        EXPECT_EQ(placed.places[kGroup].width, s(8 + 180 + c.wider) - s(8));
        // The names move right for their labels and keep their right edge
        // where the window widens with them.
        const int nameLeft = 8 + 60 + c.labelsOver;
        EXPECT_EQ(placed.places[kName].left, s(nameLeft));
        EXPECT_EQ(placed.places[kName].width,
                  s(nameLeft + 80 + c.wider - c.labelsOver) - s(nameLeft));
        EXPECT_EQ(placed.places[kBrowse].left, s(8 + 150 + c.wider));
        EXPECT_EQ(placed.places[kPicture].left, s(8 + 50 + c.wider / 2));
        // The label reaches at most to the names.
        EXPECT_LE(placed.places[kLabel].left + placed.places[kLabel].width,
                  placed.places[kName].left);
    }
}

TEST(DesignPlacement, ARowsFirstWordPushesTheRestAndItsLastWordHasWhatIsLeft) {
    // "Every [ n ] minutes": the first word, the box, the last word.
    const auto row = [](int firstNeeds) {
        return std::vector<DesignControl>{
            {{8, 8, 180, 80}, -1, Fit::Group},
            {{10, 10, 30, 13}, 0, Fit::Leading, firstNeeds},
            {{44, 8, 40, 21}, 0, Fit::Following},
            {{90, 10, 40, 13}, 0, Fit::Rest},
        };
    };
    const struct {
        int firstNeeds;
        bool translated;
        int over; // how far the box and the last word move
    } cases[] = {{20, true, 0}, {45, true, 15}, {45, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstNeeds << " " << c.translated);
        const DesignPlacement placed = placeDesign(row(c.firstNeeds), 200, 100, 96, c.translated);
        EXPECT_EQ(placed.places[1].width, 30 + c.over);
        EXPECT_EQ(placed.places[2].left, 8 + 44 + c.over);
        // The last word, whatever its form, reaches to the group's edge less the margin.
        EXPECT_EQ(placed.places[3].left, 8 + 90 + c.over);
        EXPECT_EQ(placed.places[3].left + placed.places[3].width, 8 + 180 - 4);
    }
}
