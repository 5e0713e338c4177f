#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

// The bubble's picture as a window shows it, at the window's device pixels.
struct BubblePicture {
    QImage image;  // its device pixel ratio set
    QPoint offset; // where it lies in the window, in device pixels
    QRegion shape; // where it is at least half opaque, in the window's device pixels
};

// The picture lying at `place` (device-independent pixels) in a window of
// `windowSize` device pixels at scale `ratio`. At 100 % and 200 % it is the
// picture drawn beforehand; other scales draw it from its vector source, so
// it is as sharp at 150 % as at 100 %. For a window with an alpha channel
// (`translucent`) it keeps its soft edges; for an opaque one each edge pixel
// is the edge's own colour, not that colour mixed with some background.
BubblePicture bubblePicture(QRect place, qreal ratio, QSize windowSize, bool translucent);
