/*
 * Reads one image; a failed read gives a null QImage.
 */
#include "image_file.h"

#include <QImageReader>

QImage readImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
