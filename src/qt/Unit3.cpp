#include "Unit3.h"

#include "application.h"
#include "click_label.h"
#include "image_file.h"
#include "link_colours.h"
#include "mirrored_placement.h"
#include "program_texts.h"
#include "translations.h"
#include "ui_Unit3.h"
#include "web_addresses.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QUrl>

#include <vector>

namespace {

bool openInDesktop(const QString& file) {
    // The desktop's own choice for plain text.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Colours a link label for the face it is on: the design's navy, red under
// the mouse, where they read; lighter ones on a dark theme.
void paintLink(QLabel* link, bool hovered) {
    const QColor face = link->window()->palette().color(QPalette::Window);
    const elnuv::LinkColours colours =
        elnuv::linkColoursOn({face.red(), face.green(), face.blue()});
    const elnuv::Rgb c = hovered ? colours.hover : colours.rest;
    // The label's own palette: a style sheet would bring Qt's whole style
    // sheet machinery into the program for one colour.
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue));
    link->setPalette(palette);
}

// Repaints the links when the theme, and with it the window's face, changes
// while the program runs.
class ThemeWatch : public QObject {
public:
    ThemeWatch(QWidget* window, std::initializer_list<QLabel*> links)
        : QObject(window), links_(links) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // A new theme reaches the window as a change of its palette, sent
        // once the window has taken the application's new one.
        if (event->type() == QEvent::PaletteChange)
            for (QLabel* link : links_)
                paintLink(link, link->underMouse());
        return false;
    }

private:
    std::vector<QLabel*> links_;
};

QString runWaveDialog(QWidget* owner) {
    // Modal to the settings window only: the tray icon, its menu and the
    // bubble go on answering while it is open.
    QFileDialog dialog(owner);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setNameFilter(TForm3::tr("Wav") + QStringLiteral(" (*.wav)"));
    dialog.setFileMode(QFileDialog::AnyFile); // the typed file need not exist
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

} // namespace

TForm3::TForm3(elnuv::SettingsState& settings, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Open(runWaveDialog), OpenDocument(openInDesktop), ui(std::make_unique<Ui::TForm3>()) {
    ui->setupUi(this);
    GroupBox1 = ui->GroupBox1;
    GroupBox2 = ui->GroupBox2;
    GroupBox3 = ui->GroupBox3;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    SpinEdit1 = ui->SpinEdit1;
    CheckBox3 = ui->CheckBox3;
    Button3 = ui->Button3;
    Image1 = ui->Image1;
    Label3 = ui->Label3;
    Label4 = ui->Label4;

    Image1->setPixmap(
        QPixmap::fromImage(readImage(QStringLiteral(":/el-nuvareth/logo.png"), "PNG")));
    setFixedSize(size()); // the design's
    new ThemeWatch(this, {Label3, Label4});
    paintLink(Label3, false);
    paintLink(Label4, false);
    fitCaptionsToFont();
    fitPaceRowToFont();
    showWebSiteAddress(); // in the room the captions left
    mirrorPlacedChildren(this);

    behaviour_.emplace(settings, [this](const elnuv::SettingsView& view) { showView(view); });
    // Esc closes it as its close button does, and so saves.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm3::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm3::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm3::CheckBox3Click);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm3::SpinEdit1Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm3::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm3::Edit2Change);
    connect(Label3, &ClickLabel::clicked, this, &TForm3::Label3Click);
    connect(Label4, &ClickLabel::clicked, this, &TForm3::Label3Click);
    connect(Image1, &ClickLabel::clicked, this, &TForm3::Image1Click);
    connect(Label3, &ClickLabel::entered, this, &TForm3::Label3MouseEnter);
    connect(Label3, &ClickLabel::left, this, &TForm3::Label3MouseLeave);
    connect(Label4, &ClickLabel::entered, this, &TForm3::Label4MouseEnter);
    connect(Label4, &ClickLabel::left, this, &TForm3::Label4MouseLeave);

    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::fitCaptionsToFont() {
    // The layout was drawn for Tahoma; where another, wider font stands in,
    // a caption grows into the room its row leaves rather than lose its last
    // letters or run into the next control.
    for (QWidget* caption : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, Button3}) {
        const int room = caption->parentWidget()->width() - caption->x() - 4;
        caption->resize(elnuv::widthToFit(caption->width(), caption->sizeHint().width(), room),
                        caption->height());
    }
    // The sounds' captions end short of their names' boxes, which give up
    // their left part where a caption needs it.
    constexpr int kGap = 6; // as designed
    int over = 0;
    for (const QLabel* label : {ui->Label1, ui->Label2})
        over = std::max(over, label->x() + label->sizeHint().width() + kGap - Edit1->x());
    over = std::min(over, Edit1->width() / 2);
    if (over > 0)
        for (QLineEdit* edit : {Edit1, Edit2})
            edit->setGeometry(edit->x() + over, edit->y(), edit->width() - over, edit->height());
    for (QLabel* label : {ui->Label1, ui->Label2})
        label->resize(elnuv::widthToFit(label->width(), label->sizeHint().width(),
                                        Edit1->x() - kGap - label->x()),
                      label->height());
    // The link to new versions takes what it needs beyond its row's end from
    // the web address beside it, which is shortened to what is left.
    const int linkRoom = Label4->parentWidget()->width() - Label4->x() - 4;
    const int linkNeeds = Label4->sizeHint().width();
    const int fromAddress = std::clamp(linkNeeds - linkRoom, 0, Label3->width() / 2);
    Label3->resize(Label3->width() - fromAddress, Label3->height());
    Label4->setGeometry(Label4->x() - fromAddress, Label4->y(),
                        elnuv::widthToFit(Label4->width(), linkNeeds, linkRoom + fromAddress),
                        Label4->height());
    // The links' underline sits below the design height in a taller font.
    for (QLabel* link : {static_cast<QLabel*>(Label3), static_cast<QLabel*>(Label4)})
        link->resize(link->width(), std::max(link->height(), link->sizeHint().height()));
}

void TForm3::fitPaceRowToFont() {
    // "Every [ n ] minutes" reads as one phrase: the box and the last word
    // move along when a wider font widens the first.
    QLabel* every = ui->Label5;
    QLabel* minutes = ui->Label6;
    every->resize(std::max(every->width(), every->sizeHint().width()), every->height());
    SpinEdit1->move(std::max(SpinEdit1->x(), every->geometry().right() + 5), SpinEdit1->y());
    minutes->move(std::max(minutes->x(), SpinEdit1->geometry().right() + 7), minutes->y());
    // The last word changes with the number: it has the rest of the row.
    minutes->resize(std::max(minutes->width(), minutes->parentWidget()->width() - minutes->x() - 4),
                    minutes->height());
    const int room = CheckBox3->parentWidget()->width() - CheckBox3->x() - 4;
    CheckBox3->resize(elnuv::widthToFit(CheckBox3->width(), CheckBox3->sizeHint().width(), room),
                      CheckBox3->height());
}

void TForm3::showWebSiteAddress() {
    // A long address is shortened in the middle; the whole one is in the tip.
    const QString address = QString::fromUtf8(elnuv::kWebSiteAddress);
    Label3->setText(Label3->fontMetrics().elidedText(address, Qt::ElideMiddle, Label3->width()));
    Label3->setToolTip(address);
    Label3->setAccessibleName(address);
}

void TForm3::showView(const elnuv::SettingsView& view) {
    // Only what differs is set: setting an edit's text moves its cursor to
    // the end, which would fight the user's typing.
    if (const QString in = QString::fromStdU16String(view.inSound); Edit1->text() != in)
        Edit1->setText(in);
    if (const QString out = QString::fromStdU16String(view.outSound); Edit2->text() != out)
        Edit2->setText(out);
    CheckBox2->setChecked(view.muted);
    CheckBox1->setChecked(view.startWithSystem);
    SpinEdit1->setValue(view.everyMinutes);
    // "1 minute", "2 minutes": the word in the form of the number shown.
    ui->Label6->setText(tr("minutes", nullptr, view.everyMinutes));
    CheckBox3->setChecked(view.waitWhileFullScreen);
    Edit1->setEnabled(view.namesEnabled);
    Edit2->setEnabled(view.namesEnabled);
}

void TForm3::FormCreate() {
    showView(behaviour_->view());
}

void TForm3::FormClose() {
    if (const char16_t* refused = behaviour_->close())
        Application::showException(translated("TForm3", refused));
}

void TForm3::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept(); // hidden, not destroyed
}

void TForm3::showEvent(QShowEvent* event) {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    const QRect frame = frameGeometry();
    if (const auto placed =
            behaviour_->placeAsShown({desktop.x(), desktop.y(), desktop.width(), desktop.height()},
                                     frame.width(), frame.height()))
        move(placed->left, placed->top);
    QWidget::showEvent(event);
}

void TForm3::browse(elnuv::Cue which) {
    behaviour_->browseSound(
        which, [this]() -> std::optional<std::u16string> { return Open(this).toStdU16String(); });
}

void TForm3::Button1Click() {
    browse(elnuv::Cue::In);
}

void TForm3::Button2Click() {
    browse(elnuv::Cue::Out);
}

void TForm3::Button3Click() {
    const QString file = QString::fromStdU16String(behaviour_->phrasesFile().u16string());
    if (OpenDocument(file))
        return;
    // One box at a time: pressing again brings the open one forward.
    const QString boxName = QStringLiteral("PhrasesNotOpened");
    if (auto* open = findChild<QMessageBox*>(boxName, Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Not waited for: the tray and the bubble go on meanwhile.
    auto* box = new QMessageBox(
        QMessageBox::Warning, translated("TForm3", elnuv::texts::kPhrasesNotOpenedCaption),
        translated("TForm3", elnuv::texts::kPhrasesNotOpened).arg(file), QMessageBox::Ok, this);
    box->setObjectName(boxName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}

void TForm3::CheckBox1Click() {
    behaviour_->setStartWithSystem(CheckBox1->isChecked());
}

void TForm3::CheckBox2Click() {
    behaviour_->setMuted(CheckBox2->isChecked());
}

void TForm3::CheckBox3Click() {
    behaviour_->setWaitWhileFullScreen(CheckBox3->isChecked());
}

void TForm3::SpinEdit1Change() {
    behaviour_->setMinutes(SpinEdit1->value());
}

void TForm3::Edit1Change() {
    behaviour_->editSound(elnuv::Cue::In, Edit1->text().toStdU16String());
}

void TForm3::Edit2Change() {
    behaviour_->editSound(elnuv::Cue::Out, Edit2->text().toStdU16String());
}

void TForm3::Label3Click() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(elnuv::kWebSiteAddress)));
}

void TForm3::Image1Click() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(elnuv::kProductPageAddress)));
}

void TForm3::Label3MouseEnter() {
    paintLink(Label3, true);
}

void TForm3::Label3MouseLeave() {
    paintLink(Label3, false);
}

void TForm3::Label4MouseEnter() {
    paintLink(Label4, true);
}

void TForm3::Label4MouseLeave() {
    paintLink(Label4, false);
}
