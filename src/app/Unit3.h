#pragma once

#include "startup_registration.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TForm3;
}
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ClickLabel;

// The settings window: the two sounds, the mute box, start-with-system and
// the maker's links. Created hidden at start; its controls are the live
// settings. Closing it saves them to settings.dat.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(std::unique_ptr<elnuv::StartupRegistration> registration,
                    QWidget* parent = nullptr);
    ~TForm3() override;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    ClickLabel* Image1;
    ClickLabel* Label3;
    ClickLabel* Label4;

    // The file dialog; replaceable so that tests need no person to answer it.
    // Returns the chosen file's full path, or nothing when cancelled.
    std::function<QString(QWidget* owner)> Open;

public slots:
    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void Label3Click();
    void Image1Click();
    void Label3MouseEnter();
    void Label3MouseLeave();
    void Label4MouseEnter();
    void Label4MouseLeave();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void browseInto(QLineEdit* edit);
    void fitCaptionsToFont();
    void showWebSiteAddress();

    Ui::TForm3* ui;
    std::unique_ptr<elnuv::StartupRegistration> registration_;
    bool shownBefore_ = false;
};

extern TForm3* Form3;
