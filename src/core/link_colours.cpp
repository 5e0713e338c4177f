#include "link_colours.h"

#include <algorithm>
#include <cmath>

namespace elnuv {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightBlue{128, 170, 255};
constexpr Rgb kLightRed{255, 128, 128};

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int mixChannel(int from, int to, int step, int steps) {
    return from + (to - from) * step / steps;
}

// The first mix of base towards target, in small steps, that reads on the
// background; target itself if none does.
Rgb readableOn(Rgb background, Rgb base, Rgb target) {
    constexpr int kSteps = 32;
    for (int step = 0; step < kSteps; ++step) {
        const Rgb mixed{mixChannel(base.red, target.red, step, kSteps),
                        mixChannel(base.green, target.green, step, kSteps),
                        mixChannel(base.blue, target.blue, step, kSteps)};
        if (contrastRatio(mixed, background) >= kReadableContrast)
            return mixed;
    }
    return target;
}

} // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

LinkColours linkColoursOn(Rgb background) {
    // The design's colours; red stays as designed even where it reads less well.
    if (contrastRatio(kNavy, background) >= kReadableContrast)
        return {kNavy, kRed};
    // Dark faces: light colours of the same hues.
    if (contrastRatio(kWhite, background) >= kReadableContrast)
        return {readableOn(background, kLightBlue, kWhite),
                readableOn(background, kLightRed, kWhite)};
    // A middle grey, where neither navy nor white reads: darker than navy.
    return {readableOn(background, kNavy, kBlack), readableOn(background, kRed, kBlack)};
}

} // namespace elnuv
