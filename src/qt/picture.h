#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture from the resources, read as the format named: guessing the
// format would ask, and load for good, every image plugin installed. Its
// bytes are taken in one piece: a resource opened as a file would bring Qt's
// buffered device code in for nothing else. A size scales it as it is read
// (for vector pictures).
QImage readPicture(const QString& name, const char* format, QSize size = {});
