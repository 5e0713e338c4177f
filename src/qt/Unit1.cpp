#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "program_icon.h"
#include "program_texts.h"
#include "translations.h"
#include "tray_host_watcher_linux.h"
#include "tray_menu.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>

TForm1* Form1 = nullptr;
TForm3* Form3 = nullptr;
elnuv::SettingsState* Settings = nullptr;

namespace {

// Where the window system gives no maximized frame (X11 without a window
// manager, Wayland), the frame is taken to reach 7 px past the work area's
// right and bottom edges: the bubble then ends 3 px inside the right edge
// with its lower edge on the top of a bottom panel.
constexpr int kFrameOverhang = 7;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    PopupMenu1 = new QMenu(this);
    for (const elnuv::TrayMenuItem& item : elnuv::kTrayMenu) {
        QAction* action = PopupMenu1->addAction(translated("TForm1", item.text));
        switch (item.command) {
        case elnuv::TrayCommand::Exit:
            Exit1 = action;
            connect(action, &QAction::triggered, this, &TForm1::Exit1Click);
            break;
        case elnuv::TrayCommand::GoNext:
            GoNexy1 = action;
            connect(action, &QAction::triggered, this, &TForm1::GoNexy1Click);
            break;
        case elnuv::TrayCommand::SettingsAbout:
            SettingsAbout1 = action;
            connect(action, &QAction::triggered, this, &TForm1::SettingsAbout1Click);
            break;
        }
    }

    // At login the panel may come up after the program: the icon is made
    // only once there is a tray, so that it is never made for none.
    trayHost_ = new TrayHostWatcher(this);
    connect(trayHost_, &TrayHostWatcher::hostFound, this, &TForm1::TrayHostFound);
    trayHost_->start();

    FormCreate();
}

void TForm1::TrayHostFound() {
    if (TrayIcon1)
        return;
    TrayIcon1 = new QSystemTrayIcon(programIcon(), this);
    TrayIcon1->setToolTip(translated("TForm1", elnuv::texts::kProgramName));
    TrayIcon1->setContextMenu(PopupMenu1);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A double click also reports its first click: one request.
                if (reason == QSystemTrayIcon::Trigger)
                    TrayIcon1Click();
            });
    TrayIcon1->show();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    Lines = elnuv::ReminderList::load(elnuv::kPhrasesFile);
    if (Lines)
        return;
    QMessageBox box(QMessageBox::Critical, translated("TForm1", elnuv::texts::kMissingListCaption),
                    translated("TForm1", elnuv::texts::kMissingList), QMessageBox::Ok);
    // Owned by no window, it blocks none: the tray icon still answers, and
    // its Exit ends the program from here.
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

void TForm1::FormShow() {
    // The bubble shows itself when its first line is in, never before.
    Form2->Timer1->setEnabled(true);
}

elnuv::BubbleArea TForm1::BubbleArea() const {
    // Qt moves windows in device-independent pixels: the design's own.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {{area.x(), area.y(), area.width(), area.height()}, 96, kFrameOverhang};
}

int TForm1::Width() const {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.x() + area.width() + kFrameOverhang;
}

int TForm1::Height() const {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.y() + area.height() + kFrameOverhang;
}

elnuv::DisplayLine TForm1::NextLine() {
    return Lines->nextLine();
}

// While the missing-file box is up the bubble and the settings window do
// not exist yet: the menu and the icon then do nothing but Exit.

void TForm1::TrayIcon1Click() {
    if (Form2)
        Form2->RequestNextLine();
}

void TForm1::GoNexy1Click() {
    if (Form2)
        Form2->RequestNextLine();
}

TForm3* TForm1::SettingsWindow() {
    // Most users never open it: it is built when first asked for.
    if (!Form3)
        Form3 = new TForm3(*Settings, this);
    return Form3;
}

void TForm1::SettingsAbout1Click() {
    // Nothing while the missing-file box is up: there are no settings then.
    if (!Form2 || !Settings)
        return;
    TForm3* window = SettingsWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::Exit1Click() {
    // Ends the program; the settings window is not asked to save. (quit()
    // would first close every open window, and closing it saves.) Every
    // running loop ends: a message box or file dialog open now as well.
    if (TrayIcon1)
        TrayIcon1->hide();
    close();
    QCoreApplication::exit(0);
}
