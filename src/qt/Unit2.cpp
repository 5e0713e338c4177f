#include "Unit2.h"

#include "application.h"
#include "click_area.h"
#include "compositor_watcher_linux.h"
#include "desktop_quiet_linux.h"
#include "ui_Unit2.h"
#include "x11_shape.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QTransform>
#include <QWindow>
#include <QtMath>

#include <algorithm>

TForm2* Form2 = nullptr;

TForm2::TForm2(const ScreenFrame& frame, elnuv::ReminderList& lines, elnuv::CueSink& cues,
               const elnuv::CycleChoices& choices)
    // Window managers keep their windows at least partly on screen, so they
    // would stop the bubble at the edge: it places itself, like a tooltip.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint),
      ui(std::make_unique<Ui::TForm2>()), frame_(frame), quiet_(new DesktopQuiet(this)),
      cycle_(*this, lines, cues, elnuv::systemPaceClock(), choices, *quiet_) {
    ui->setupUi(this);
    Image1 = ui->Image1;
    // The window paints the picture itself, under the text box; Image1 marks
    // where it lies.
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
    connect(quiet_, &DesktopQuiet::mayHaveChanged, this, &TForm2::FullScreenMayHaveChanged);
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
    // idle on for half a minute, with heaps of their own: bands this small
    // are copied on this thread (bench/NOTES.md has the figures).
    const QImage& image = picture_.image;
    constexpr int kBandPixels = 4096;
    const int rows = std::max(1, kBandPixels / std::max(1, image.width()));
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < image.height(); y += rows) {
        const QRect band(0, y, image.width(), std::min(rows, image.height() - y));
        painter.drawImage(QPointF(picture_.offset + band.topLeft()) / image.devicePixelRatio(),
                          image, band);
    }
    painter.end();
    FormPaint();
}

void TForm2::showEvent(QShowEvent* event) {
    if (!pictureCurrent())
        renderPicture();
    shapeWindow();
    // Placed before it is first seen, so it never flashes elsewhere.
    cycle_.ensurePlaced();
    QWidget::showEvent(event);
}

void TForm2::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Out of sight for minutes: the picture is read again when it comes
    // back, and what the line's showing freed goes back to the system.
    picture_ = BubblePicture();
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
    return !picture_.image.isNull() && picture_.image.devicePixelRatio() == devicePixelRatioF() &&
           pictureTranslucent_ == translucent();
}

void TForm2::renderPicture() {
    // The picture lies where Image1 is.
    picture_ = BubblePicture(); // not held twice while the new one is read
    const qreal ratio = devicePixelRatioF();
    picture_ = bubblePicture(Image1->geometry(), ratio,
                             QSize(qCeil(width() * ratio), qCeil(height() * ratio)), translucent());
    pictureTranslucent_ = translucent();
    shapedWindow_ = 0;
}

void TForm2::shapeWindow() {
    QWindow* window = windowHandle();
    if (!window)
        return;
    const WId id = winId();
    const qreal ratio = picture_.image.devicePixelRatio();
    if (id == shapedWindow_ && ratio == shapedRatio_)
        return;
    shapedWindow_ = id;
    shapedRatio_ = ratio;
    // At device pixels where the X server can (QWindow::setMask takes the
    // shape in device-independent pixels, steps of 2 at 200 %, and sets the
    // input and the visible shape together); elsewhere (Wayland) the mask is
    // the window's input region.
    if (!shapeX11Window(id, picture_.shape, translucent()))
        window->setMask(QTransform::fromScale(1 / ratio, 1 / ratio).map(picture_.shape));
}

void TForm2::FormPaint() {
    // Only the first paint places the bubble; later ones just draw, so a
    // shown line stays where it is whatever asks for a repaint.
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
    cycle_.quietMayHaveChanged();
}

void TForm2::place(int left, int top) {
    move(left, top);
    // The slide blocks the event loop: paint each step now, or it is not seen.
    // The text box too: a repaint of the window alone leaves it as the
    // window's own picture covered it when the window was shown, without its
    // line, until the event loop paints it.
    Memo1->viewport()->update();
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
