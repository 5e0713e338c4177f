#include "Unit2.h"

#include "Unit1.h"
#include "click_label.h"
#include "ui_Unit2.h"

#include "fullscreen_watcher.h"

#include <QBitmap>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QWindow>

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
    Memo1 = ui->Memo1;
    Label2 = ui->Label2;
    Timer1 = new CycleTimer(elnuv::interval::kDue, this);

    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(250, 150);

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

void TForm2::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    FormPaint();
}

void TForm2::showEvent(QShowEvent* event) {
    // See-through and click-through outside the picture, with or without a
    // compositor. The mask goes on the window, not the widget: a widget's mask
    // also clips its painting, and a clipped picture is drawn through Qt's
    // thread pool, whose threads wake to end themselves 30 s after each slide.
    if (windowHandle() && windowHandle()->mask().isEmpty())
        windowHandle()->setMask(
            QRegion(Image1->pixmap().scaled(Image1->size()).mask()).translated(Image1->pos()));
    // Placed before it is first seen, so it never flashes elsewhere.
    ensurePlaced();
    QWidget::showEvent(event);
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
