#pragma once

#include <QImage>
#include <QString>

// An image read from a file of a format known beforehand (e.g. "PNG"), by
// Qt's own reader for it. Otherwise Qt asks every image plugin installed
// whether it reads the file, even when it is told the format, and each one
// it asks stays loaded.
QImage readImage(const QString& path, const char* format);
