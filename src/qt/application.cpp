#include "application.h"

#include "bubble_accessible.h"
#include "idle_code.h"
#include "picture.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The icon's sizes as drawn beforehand. An icon made with QIcon::addFile
// reads each file at once and keeps every size decoded for good, while a
// tray draws one size of it, seldom: here nothing is kept, and a size is
// read when it is drawn.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The smallest that is at least as large; else the largest.
        int side = kSides.back();
        for (int s : kSides)
            if (s >= size.width() && s >= size.height()) {
                side = s;
                break;
            }
        QPixmap pixmap = QPixmap::fromImage(
            readPicture(QStringLiteral(":/el-nuvareth/icon-%1.bmp").arg(side), "bmp"));
        // Scaled down, never up, as a premultiplied pixmap, as QIcon does.
        const QSize fits = QSize(side, side).scaled(size, Qt::KeepAspectRatio);
        if (!pixmap.isNull() && (fits.width() < side || fits.height() < side))
            pixmap = pixmap.scaled(fits, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && !pixmap.isNull()) {
            const QStyleOption option;
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        // Centred where it does not fill the rectangle, as QIcon draws.
        const QSizeF size = drawn.deviceIndependentSize();
        const QPointF at(rect.x() + (rect.width() - size.width()) / 2,
                         rect.y() + (rect.height() - size.height()) / 2);
        painter->drawPixmap(at, drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int largest = kSides.back();
        if (size.width() >= largest && size.height() >= largest)
            return {largest, largest};
        return QSize(largest, largest).scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int s : kSides)
            sizes.append(QSize(s, s));
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("ElNuvarethProgramIcon"); }

private:
    static constexpr std::array<int, 4> kSides{16, 32, 48, 128};
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Factories installed before the application object are never asked.
    installBubbleAccessibility();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(messageOf(std::current_exception()));
        return false;
    }
}

QString Application::messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return {}; // something that is not an exception: an empty message
    }
}

void Application::releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    elnuv::releaseOwnCodePages();
}

QIcon Application::programIcon() {
    return QIcon(new ProgramIconEngine);
}

void Application::showException(const QString& message) {
    // The title is the executable's name without its extension.
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.exec();
}
