#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>

TForm1* Form1 = nullptr;

namespace {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 128})
        icon.addFile(QStringLiteral(":/el-nuvareth/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Where the window system gives no maximized frame (X11 without a window
// manager, Wayland), the frame is taken to reach 7 px past the work area's
// right and bottom edges: the bubble then ends 3 px inside the right edge
// with its lower edge on the top of a bottom panel.
constexpr int kFrameOverhang = 7;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(new Ui::TForm1) {
    ui->setupUi(this);
    Exit1 = ui->Exit1;
    GoNexy1 = ui->GoNexy1;
    SettingsAbout1 = ui->SettingsAbout1;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(Exit1);
    PopupMenu1->addAction(GoNexy1);
    PopupMenu1->addAction(SettingsAbout1);

    TrayIcon1 = new QSystemTrayIcon(programIcon(), this);
    TrayIcon1->setToolTip(QStringLiteral("El-Nuvareth"));
    TrayIcon1->setContextMenu(PopupMenu1);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A double click also reports its first click: one request.
                if (reason == QSystemTrayIcon::Trigger)
                    TrayIcon1Click();
            });
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(GoNexy1, &QAction::triggered, this, &TForm1::GoNexy1Click);
    connect(SettingsAbout1, &QAction::triggered, this, &TForm1::SettingsAbout1Click);
    TrayIcon1->show();

    FormCreate();
}

TForm1::~TForm1() {
    delete ui;
}

void TForm1::FormCreate() {
    Lines = elnuv::ReminderList::load("thekr.txt");
    if (Lines)
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    QStringLiteral("thekr.txt file is missing. Redownload the package please, "
                                   "or create it."),
                    QMessageBox::Ok);
    box.exec();
}

void TForm1::FormShow() {
    // The bubble shows itself when its first line is in, never before.
    Form2->Timer1->setEnabled(true);
}

int TForm1::Width() const {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.x() + area.width() + kFrameOverhang;
}

int TForm1::Height() const {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.y() + area.height() + kFrameOverhang;
}

std::u16string TForm1::NextLine() {
    const std::string_view line = Lines->nextLine();
    return Lines->toText(line);
}

void TForm1::TrayIcon1Click() {
    Form2->RequestNextLine();
}

void TForm1::GoNexy1Click() {
    Form2->RequestNextLine();
}

void TForm1::SettingsAbout1Click() {
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::Exit1Click() {
    // Ends the program; the settings window is not asked to save. (quit()
    // would first close every open window, and closing it saves.)
    TrayIcon1->hide();
    close();
    QCoreApplication::exit(0);
}
