#include "design_placement.h"

#include <algorithm>
#include <cstdint>

namespace elnuv {

namespace {

// What a caption leaves free before its group box's right edge.
constexpr int kCaptionMargin = 4;
constexpr int kDesignDpi = 96;

// As Windows' MulDiv: rounded to the nearest.
int scaled(int value, int dpi) {
    const std::int64_t product = std::int64_t{value} * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi
                                         : -((-product + half) / kDesignDpi));
}

// What a translated caption needs beyond the design, in pixels at 96 DPI.
struct Growth {
    int wider = 0;      // the whole window
    int labelsOver = 0; // the labels before the names
    int leadOver = 0;   // a row's first word
};

// The design's left of the first name in `group`: where its labels end.
int namesLeft(const std::vector<DesignControl>& controls, int group) {
    for (const DesignControl& c : controls)
        if (c.fit == Fit::Name && c.group == group)
            return c.design.left;
    return 0;
}

Growth growthFor(const std::vector<DesignControl>& controls, int dpi) {
    Growth growth;
    for (const DesignControl& c : controls) {
        if (c.fit != Fit::Caption && c.fit != Fit::Label && c.fit != Fit::Leading)
            continue;
        const int needed = (c.needed * kDesignDpi + dpi / 2) / dpi;
        if (c.fit == Fit::Leading) {
            growth.leadOver = std::max(growth.leadOver, needed - c.design.width);
        } else if (c.fit == Fit::Label) {
            const int room = namesLeft(controls, c.group) - c.design.left;
            growth.labelsOver = std::max(growth.labelsOver, needed - room);
        } else if (c.group >= 0) {
            const int room = controls[static_cast<size_t>(c.group)].design.width - c.design.left -
                             kCaptionMargin;
            growth.wider = std::max(growth.wider, needed - room);
        }
    }
    return growth;
}

// A control's design once the growth is made room for, at 96 DPI.
ScreenRect fitted(const DesignControl& c, const Growth& growth) {
    ScreenRect r = c.design;
    switch (c.fit) {
    case Fit::Group:
        r.width += growth.wider;
        break;
    case Fit::Name:
        r.left += growth.labelsOver;
        r.width += growth.wider - growth.labelsOver;
        break;
    case Fit::Trailing:
        r.left += growth.wider;
        break;
    case Fit::Centred:
        r.left += growth.wider / 2;
        break;
    case Fit::Leading:
        r.width += growth.leadOver;
        break;
    case Fit::Following:
    case Fit::Rest:
        r.left += growth.leadOver;
        break;
    default:
        break;
    }
    return r;
}

} // namespace

DesignPlacement placeDesign(const std::vector<DesignControl>& controls, int clientWidth,
                            int clientHeight, int dpi, bool translated) {
    const Growth growth = translated ? growthFor(controls, dpi) : Growth{};
    DesignPlacement placement{
        scaled(clientWidth + growth.wider, dpi), scaled(clientHeight, dpi), {}};
    for (const DesignControl& c : controls) {
        ScreenRect r = fitted(c, growth);
        ScreenRect group{0, 0, clientWidth + growth.wider, clientHeight};
        if (c.group >= 0) {
            group = fitted(controls[static_cast<size_t>(c.group)], growth);
            r.left += group.left;
            r.top += group.top;
        }
        const int left = scaled(r.left, dpi);
        const int top = scaled(r.top, dpi);
        int width = scaled(r.left + r.width, dpi) - left;
        if (c.fit == Fit::Caption || c.fit == Fit::Label || c.fit == Fit::Rest) {
            int room = scaled(group.left + group.width, dpi) - left - scaled(kCaptionMargin, dpi);
            // A label ends where its name begins, in English too.
            if (c.fit == Fit::Label)
                room = scaled(group.left + growth.labelsOver + namesLeft(controls, c.group), dpi) -
                       left;
            width = widthToFit(width, c.fit == Fit::Rest ? room : c.needed, room);
        }
        placement.places.push_back({left, top, width, scaled(r.top + r.height, dpi) - top});
    }
    return placement;
}

} // namespace elnuv
