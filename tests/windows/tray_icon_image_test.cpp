// The tray icon's picture: the size the system asks for at each scale, each
// from a frame of its own in the program's icon.

#include "resource_ids.h"
#include "tray_icon_image.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The frames' sizes in the program's icon resource.
std::set<int> iconFrames() {
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(self, MAKEINTRESOURCEW(IDI_PROGRAM), RT_GROUP_ICON);
    if (!group)
        return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(self, group)));
    // GRPICONDIR: reserved, type, count; then 14-byte entries, width first
    // (0 for 256).
    const int count = bytes[4] | (bytes[5] << 8);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        const int width = bytes[6 + 14 * i];
        sizes.insert(width ? width : 256);
    }
    return sizes;
}

int iconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

} // namespace

TEST(TrayIconImage, EachScaleGetsTheSizeItAsksForFromAFrameOfThatSize) {
    const std::set<int> frames = iconFrames();
    ASSERT_FALSE(frames.empty()) << "no icon resource";
    const struct {
        UINT dpi;
        int size;
    } scales[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}, {240, 40}, {288, 48}, {384, 64}};
    for (const auto& s : scales) {
        SCOPED_TRACE(s.dpi);
        EXPECT_EQ(trayIconSize(s.dpi), s.size);
        EXPECT_TRUE(frames.count(s.size)) << "no frame of " << s.size << " px";
        HICON icon = loadTrayIcon(GetModuleHandleW(nullptr), s.dpi);
        ASSERT_TRUE(icon);
        EXPECT_EQ(iconWidth(icon), s.size);
        DestroyIcon(icon);
    }
}
