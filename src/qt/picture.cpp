#include "picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QResource>

QImage readPicture(const QString& name, const char* format, QSize size) {
    QByteArray bytes = QResource(name).uncompressedData();
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, format);
    reader.setAutoDetectImageFormat(false);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}
