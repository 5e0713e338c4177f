#include "picture.h"

#include "image_file.h"
#include "picture_pixels.h"
#include "svg_view_box.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Where a picture is at least half opaque, moved by offset.
QRegion opaqueRuns(const QImage& image, QPoint offset) {
    // 32 bits a pixel, alpha in the top byte, rows of whole words.
    const std::vector<elnuv::ScreenRect> runs = elnuv::opaqueRuns(
        {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
         static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t)});
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    for (const elnuv::ScreenRect& r : runs)
        rects.emplace_back(offset.x() + r.left, offset.y() + r.top, r.width, r.height);
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

// The vector picture drawn over a whole window of the given device size, the
// picture at place (in device-independent pixels): its view box is widened to
// the window, so that a fractional scale puts each edge where drawing the
// picture at its place would, rather than a pixel's fraction off.
QImage drawnForWindow(const QString& name, QRect place, qreal ratio, QSize size) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray read = file.readAll();
    const std::optional<std::string> widened =
        elnuv::widenedViewBox(std::string_view(read.constData(), static_cast<size_t>(read.size())),
                              {place.x(), place.y(), place.width(), place.height()},
                              size.width() / ratio, size.height() / ratio);
    if (!widened)
        return {};
    QByteArray svg = QByteArray::fromStdString(*widened);
    QBuffer source(&svg);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "svg");
    reader.setAutoDetectImageFormat(false); // the SVG plugin alone, not every one
    reader.setScaledSize(size);
    return reader.read();
}

} // namespace

BubblePicture bubblePicture(QRect place, qreal ratio, QSize windowSize, bool translucent) {
    BubblePicture picture;
    if (ratio == 1 || ratio == 2) {
        picture.image = readImage(ratio == 1 ? QStringLiteral(":/el-nuvareth/bubble.bmp")
                                             : QStringLiteral(":/el-nuvareth/bubble@2x.bmp"),
                                  "BMP");
        picture.offset = place.topLeft() * static_cast<int>(ratio);
    }
    if (picture.image.size() != place.size() * ratio) {
        picture.image =
            drawnForWindow(QStringLiteral(":/el-nuvareth/bubble.svg"), place, ratio, windowSize);
        picture.offset = QPoint();
    }

    // Premultiplied for a window with an alpha channel, as it is drawn; the
    // alpha is the same either way.
    QImage& image = picture.image;
    image.convertTo(translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    picture.shape = opaqueRuns(image, picture.offset);
    if (!translucent)
        image.convertTo(QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return picture;
}
