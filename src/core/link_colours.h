#pragma once

namespace elnuv {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kRed{255, 0, 0};

// Contrast of text against its background as WCAG measures it, from 1 (the
// same luminance) to 21 (black on white).
double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

// What WCAG asks of normal-sized text.
constexpr double kReadableContrast = 4.5;

// The link labels' colours, at rest and under the mouse.
struct LinkColours {
    Rgb rest;
    Rgb hover;
    friend bool operator==(const LinkColours&, const LinkColours&) = default;
};

// Navy and red wherever navy reads (the light faces they were chosen for);
// on a dark face, a light blue and a light red, lightened as far as that
// background needs to reach kReadableContrast.
LinkColours linkColoursOn(Rgb background);

} // namespace elnuv
