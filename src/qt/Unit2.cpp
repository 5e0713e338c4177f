#include "Unit2.h"

#include "Unit1.h"
#include "click_label.h"
#include "compositor_watcher.h"
#include "ui_Unit2.h"
#include "x11_selection.h"

#include "fullscreen_watcher.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QTextOption>
#include <QTransform>
#include <QWindow>
#include <QtMath>

#include <xcb/shape.h>
#include <xcb/xcb.h>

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
    connect(Label2, &ClickLabel::clicked, this, &TForm2::Label2Click);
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
    // The picture is the window's whole background, copied as it is.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), picture_);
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

void TForm2::renderPicture() {
    // Drawn from its vector source at the screen's scale, so it is as sharp
    // at 150 % or 200 % as at 100 %; the picture lies where Image1 is.
    const qreal ratio = devicePixelRatioF();
    QImage image(qCeil(width() * ratio), qCeil(height() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QSvgRenderer source(QStringLiteral(":/el-nuvareth/bubble.svg"));
        const QRectF place(Image1->geometry());
        source.render(&painter, QRectF(place.topLeft() * ratio, place.size() * ratio));
    }
    // Seen and hit where the picture is at least half opaque.
    shape_ = QRegion(QBitmap::fromImage(image.createAlphaMask()));
    if (!translucent()) {
        // An opaque window shows the edge's colour itself where the picture
        // fades out, not that colour mixed with some background.
        image = image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
    }
    image.setDevicePixelRatio(ratio);
    picture_ = image;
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
