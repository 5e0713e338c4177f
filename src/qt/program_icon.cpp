#include "program_icon.h"

#include "image_file.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

constexpr std::array kDrawnSizes = {16, 32, 48, 128};

// Nothing is kept between calls: the tray asks seldom, and reading a small
// PNG again costs less than holding the pictures for the program's life.
class ProgramIconEngine final : public QIconEngine {
public:
    // The smallest drawn size that covers the size asked for (the largest
    // where none does), scaled down to it where it is larger.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        int drawn = kDrawnSizes.back();
        for (const int s : kDrawnSizes)
            if (s >= size.width() && s >= size.height()) {
                drawn = s;
                break;
            }
        QPixmap picture = QPixmap::fromImage(
            readImage(QStringLiteral(":/el-nuvareth/icon-%1.png").arg(drawn), "PNG"));
        if (picture.isNull() || picture.size() == size)
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({size.width(), size.height(), kDrawnSizes.back()});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int s : kDrawnSizes)
            sizes.append(QSize(s, s));
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("ElNuvarethProgramIcon"); }
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}
