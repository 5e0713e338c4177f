#include "Unit2.h"

#include "Unit1.h"
#include "application.h"
#include "click_label.h"
#include "compositor_watcher.h"
#include "picture.h"
#include "ui_Unit2.h"
#include "x11_selection.h"

#include "fullscreen_watcher.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QTransform>
#include <QWindow>
#include <QtMath>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

TForm2* Form2 = nullptr;

TForm2::TForm2(elnuv::ReminderList& lines, elnuv::CueSink& cues, QWidget* parent,
               const elnuv::CycleChoices& choices)
    // Window managers keep their windows at least partly on screen, so they
    // would stop the bubble at the edge: it places itself, like a tooltip.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint),
      ui(std::make_unique<Ui::TForm2>()), cues_(cues),
      cycle_(*this, lines, cues, elnuv::systemPaceClock(), choices) {
    ui->setupUi(this);
    Image1 = ui->Image1;
    // The window paints the picture itself; Image1 only marks where it lies.
    Image1->hide();
    Memo1 = ui->Memo1;
    Label2 = ui->Label2;
    Timer1 = new CycleTimer(elnuv::interval::kDue, this);

    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(250, 150);

    // With a compositor the bubble is a window with an alpha channel and
    // soft edges; without one, its shape cuts it out of an opaque window.
    // Which visual a window has is fixed when it is made: it is made again
    // when a compositor comes or goes.
    compositor_ = new CompositorWatcher(this);
    setAttribute(Qt::WA_TranslucentBackground, compositor_->running());
    connect(compositor_, &CompositorWatcher::changed, this, &TForm2::followCompositor);

    QTextOption option = Memo1->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->document()->setDefaultTextOption(option);
    Memo1->viewport()->setCursor(Qt::UpArrowCursor);
    useReadableFont();

    connect(Timer1, &CycleTimer::timeout, this, &TForm2::Timer1Timer);
    connect(Label2, &ClickArea::clicked, this, &TForm2::Label2Click);
    fullScreen_ = FullScreenWatcher::create(this).release();
    if (fullScreen_)
        connect(fullScreen_, &FullScreenWatcher::mayHaveChanged, this,
                &TForm2::FullScreenMayHaveChanged);
}

TForm2::~TForm2() = default;

void TForm2::useReadableFont() {
    // Tahoma where it is installed; otherwise fonts that really have Arabic
    // letters, so the line is readable at this small size. Naming them is
    // enough: asking the font database for every font with Arabic letters
    // would load all of them at start-up.
    QFont font = Memo1->font();
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic")});
    Memo1->setFont(font);
}

void TForm2::paintEvent(QPaintEvent*) {
    if (!pictureCurrent()) {
        renderPicture();
        shapeWindow();
    }
    // The picture is the window's whole background, copied as it is. Qt
    // hands the copy of a large image to its pool of threads, which then
    // idle on for half a minute: bands this small are copied on this thread.
    constexpr int kBandPixels = 4096;
    const int rows = std::max(1, kBandPixels / std::max(1, picture_.width()));
    const qreal ratio = picture_.devicePixelRatio();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < picture_.height(); y += rows) {
        const QRect band(0, y, picture_.width(), std::min(rows, picture_.height() - y));
        painter.drawImage(QPointF(pictureOffset_ + band.topLeft()) / ratio, picture_, band);
    }
    painter.end();
    FormPaint();
}

void TForm2::showEvent(QShowEvent* event) {
    if (!pictureCurrent())
        renderPicture();
    shapeWindow();
    // Placed before it is first seen, so it never flashes elsewhere.
    ensurePlaced();
    QWidget::showEvent(event);
}

void TForm2::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Out of sight for minutes: the picture is read again when it comes
    // back, and what the line's showing freed goes back to the system.
    picture_ = QImage();
    QMetaObject::invokeMethod(this, &Application::releaseFreedMemory, Qt::QueuedConnection);
    // A compositor that came or went while the bubble was out: its window is
    // made again now that it is out of sight, after the cycle's step.
    if (translucent() != compositor_->running())
        QMetaObject::invokeMethod(this, &TForm2::followCompositor, Qt::QueuedConnection);
}

void TForm2::followCompositor() {
    const bool wanted = compositor_->running();
    if (translucent() == wanted || isVisible())
        return; // a shown bubble keeps its window until it hides
    const bool created = testAttribute(Qt::WA_WState_Created);
    if (created)
        destroy();
    setAttribute(Qt::WA_TranslucentBackground, wanted);
    if (!wanted)
        setAttribute(Qt::WA_NoSystemBackground, false);
    shapedWindow_ = 0;
    if (created)
        create();
}

bool TForm2::pictureCurrent() const {
    return !picture_.isNull() && picture_.devicePixelRatio() == devicePixelRatioF() &&
           pictureTranslucent_ == translucent();
}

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
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(size);
    return reader.read();
}

} // namespace

void TForm2::renderPicture() {
    // Drawn beforehand at 100 % and 200 %; other scales draw it here from the
    // same vector source, so it is as sharp at 150 % as at 100 %. The
    // picture lies where Image1 is.
    picture_ = QImage(); // not held twice while the new one is read
    const qreal ratio = devicePixelRatioF();
    const QRect place = Image1->geometry();
    QImage image;
    if (ratio == 1 || ratio == 2) {
        image = readPicture(ratio == 1 ? QStringLiteral(":/el-nuvareth/bubble.bmp")
                                       : QStringLiteral(":/el-nuvareth/bubble@2x.bmp"),
                            "bmp");
        pictureOffset_ = place.topLeft() * static_cast<int>(ratio);
    }
    if (image.size() != place.size() * ratio) {
        image = drawnForWindow(QStringLiteral(":/el-nuvareth/bubble.svg"), place, ratio,
                               QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
        pictureOffset_ = QPoint();
    }

    // Premultiplied for a window with an alpha channel, as it is drawn; the
    // alpha is the same either way.
    image.convertTo(translucent() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    shape_ = opaqueRuns(image, pictureOffset_);
    // An opaque window shows the edge's colour itself where the picture
    // fades out, not that colour mixed with some background.
    if (!translucent())
        image.convertTo(QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    picture_ = std::move(image);
    pictureTranslucent_ = translucent();
    shapedWindow_ = 0;
}

void TForm2::shapeWindow() {
    QWindow* window = windowHandle();
    if (!window)
        return;
    const WId id = winId();
    const qreal ratio = picture_.devicePixelRatio();
    if (id == shapedWindow_ && ratio == shapedRatio_)
        return;
    shapedWindow_ = id;
    shapedRatio_ = ratio;

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_query_extension_reply_t* shape =
        connection ? xcb_get_extension_data(connection, &xcb_shape_id) : nullptr;
    if (!shape || !shape->present) {
        // Elsewhere (Wayland) the window's mask is its input region, in
        // device-independent pixels.
        window->setMask(QTransform::fromScale(1 / ratio, 1 / ratio).map(shape_));
        return;
    }
    // Set here rather than with QWindow::setMask, which takes the shape in
    // device-independent pixels (steps of 2 at 200 %) and sets the input
    // and the visible shape together.
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<size_t>(shape_.rectCount()));
    for (const QRect& r : shape_)
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                         static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    const auto window_id = static_cast<xcb_window_t>(id);
    const auto count = static_cast<uint32_t>(rects.size());
    // Compositors that draw shadows draw the window's rectangle: ask
    // those that listen (picom, compton) for none.
    if (const uint32_t noShadow = internX11Atom(connection, "_COMPTON_SHADOW")) {
        const uint32_t none = 0;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_id, noShadow,
                            XCB_ATOM_CARDINAL, 32, 1, &none);
    }
    // Click-through outside the picture either way.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_YX_BANDED, window_id, 0, 0, count, rects.data());
    if (translucent())
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window_id, 0, 0,
                       XCB_PIXMAP_NONE);
    else
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                             XCB_CLIP_ORDERING_YX_BANDED, window_id, 0, 0, count, rects.data());
    xcb_flush(connection);
}

void TForm2::FormPaint() {
    // Only the first paint places the bubble; later ones just draw, so a
    // shown line stays where it is whatever asks for a repaint.
    ensurePlaced();
}

void TForm2::ensurePlaced() {
    if (Form1 && Form1->isVisible())
        Form1->hide();
    cycle_.ensurePlaced();
}

void TForm2::Timer1Timer() {
    cycle_.tick();
}

void TForm2::Label2Click() {
    cycle_.closeEarly();
}

void TForm2::RequestNextLine() {
    cycle_.requestNextLine();
}

void TForm2::FullScreenMayHaveChanged() {
    cycle_.fullScreenMayHaveChanged();
}

bool TForm2::fullScreenActive() {
    return fullScreen_ && fullScreen_->fullScreen();
}

void TForm2::watchFullScreen(bool on) {
    if (fullScreen_)
        fullScreen_->follow(on);
}

void TForm2::PlayCue(elnuv::Cue kind) {
    cues_.play(kind);
}

int TForm2::frameWidth() const {
    return Form1->Width();
}

int TForm2::frameHeight() const {
    return Form1->Height();
}

void TForm2::place(int left, int top) {
    move(left, top);
    // The slide blocks the event loop: paint each step now, or it is not seen.
    repaint();
}

void TForm2::showText(const std::u16string& text) {
    Memo1->setPlainText(QString::fromStdU16String(text));
    raise(); // above whatever opened since the last line
    Memo1->repaint();
}

void TForm2::showWindow() {
    show();
    // Qt paints a window only once it has heard it was exposed, which the
    // slide, holding up the event loop, would delay until it has ended. An
    // override-redirect window is on screen as soon as it is mapped, before
    // anything drawn after that: paint it now.
    setAttribute(Qt::WA_Mapped);
    repaint();
}
