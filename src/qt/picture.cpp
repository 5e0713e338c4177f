#include "picture.h"

#include "image_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <vector>

namespace {

// Where a picture is at least half opaque, moved by offset: the opaque runs
// of its rows, rows alike merged into one band.
QRegion opaqueRuns(const QImage& image, QPoint offset) {
    std::vector<QRect> rects;
    std::vector<QRect> row;
    size_t band = 0; // the first rectangle of the last band
    for (int y = 0; y < image.height(); ++y) {
        row.clear();
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(pixels[x]) < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(pixels[x]) >= 128)
                ++x;
            row.emplace_back(offset.x() + start, offset.y() + y, x - start, 1);
        }
        const bool same =
            !row.empty() && rects.size() - band == row.size() &&
            rects[band].bottom() == row.front().top() - 1 &&
            std::equal(row.begin(), row.end(), rects.begin() + static_cast<std::ptrdiff_t>(band),
                       [](const QRect& a, const QRect& b) {
                           return a.left() == b.left() && a.right() == b.right();
                       });
        if (same) {
            for (size_t i = band; i < rects.size(); ++i)
                rects[i].setBottom(rects[i].bottom() + 1);
        } else {
            band = rects.size();
            rects.insert(rects.end(), row.begin(), row.end());
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

// The vector picture drawn over a whole window of the given device size, the
// picture at place (in device-independent pixels): its view box is widened to
// the window, so that a fractional scale puts each edge where drawing the
// picture at its place would, rather than a pixel's fraction off.
QImage drawnForWindow(const QString& name, QRectF place, qreal ratio, QSize size) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    const QByteArray key = "viewBox=\"";
    const qsizetype from = svg.indexOf(key);
    const qsizetype to = from < 0 ? -1 : svg.indexOf('"', from + key.size());
    if (to < 0)
        return {};
    const QList<QByteArray> values = svg.mid(from + key.size(), to - from - key.size())
                                         .replace(',', ' ')
                                         .simplified()
                                         .split(' ');
    if (values.size() != 4)
        return {};
    const double x = values[0].toDouble(), y = values[1].toDouble();
    const double unitsX = values[2].toDouble() / place.width();
    const double unitsY = values[3].toDouble() / place.height();
    const QByteArray box = QByteArray::number(x - place.x() * unitsX, 'g', 17) + ' ' +
                           QByteArray::number(y - place.y() * unitsY, 'g', 17) + ' ' +
                           QByteArray::number(size.width() / ratio * unitsX, 'g', 17) + ' ' +
                           QByteArray::number(size.height() / ratio * unitsY, 'g', 17);
    svg.replace(from + key.size(), to - from - key.size(), box);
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
