#pragma once

#include "Unit2.h"
#include "reminder_list.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}
class QMenu;
class QAction;
class QSystemTrayIcon;
class TrayHostWatcher;
class TForm3;

// The main window: never seen. It holds the tray icon with its menu and the
// reminder lines, and its size while maximized is the frame the bubble is
// placed against.
class TForm1 : public QWidget, public ScreenFrame {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Made once the desktop has a tray to show it in; null until then.
    QSystemTrayIcon* TrayIcon1 = nullptr;
    // The tray icon's menu, drawn from elnuv::kTrayMenu.
    QMenu* PopupMenu1;
    QAction* Exit1 = nullptr;
    QAction* GoNexy1 = nullptr;
    QAction* SettingsAbout1 = nullptr;
    std::optional<elnuv::ReminderList> Lines;

    // False when thekr.txt could not be read; the program then ends.
    bool Loaded() const { return Lines.has_value(); }

    // The screen frame: the outer size of a maximized window.
    int Width() const;
    int Height() const;
    elnuv::BubbleArea BubbleArea() const override;

    // The settings window, built the first time it is asked for and owned by
    // this window, so it has no taskbar entry of its own.
    TForm3* SettingsWindow();

    // Tells when the desktop's tray is there.
    TrayHostWatcher* TrayHost() const { return trayHost_; }

    // The next reminder line for display, round and round.
    elnuv::DisplayLine NextLine();

public slots:
    void FormCreate();
    void FormShow();
    void TrayIcon1Click();
    void Exit1Click();
    void GoNexy1Click();
    void SettingsAbout1Click();
    // The desktop's tray is there: the icon is made and shown.
    void TrayHostFound();

private:
    std::unique_ptr<Ui::TForm1> ui;
    TrayHostWatcher* trayHost_ = nullptr;
};

extern TForm1* Form1;
