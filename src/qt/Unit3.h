#pragma once

#include "settings_state.h"
#include "settings_window.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TForm3;
}
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ClickLabel;

// The settings window: the two sounds, the mute box, start-with-system and
// the maker's links, drawn with Qt's widgets; what it does is
// elnuv::SettingsWindow's.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(elnuv::SettingsState& settings, QWidget* parent = nullptr);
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
    QSpinBox* SpinEdit1;  // the minutes between lines
    QCheckBox* CheckBox3; // wait while full screen or Do Not Disturb
    QPushButton* Button3; // opens thekr.txt in the user's editor
    ClickLabel* Image1;
    ClickLabel* Label3;
    ClickLabel* Label4;

    // The file dialog; replaceable so that tests need no person to answer it.
    // Returns the chosen file's full path, or nothing when cancelled.
    std::function<QString(QWidget* owner)> Open;
    // Hands a file to the desktop to open; false when nothing could.
    std::function<bool(const QString& file)> OpenDocument;

public slots:
    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void SpinEdit1Change();
    void Edit1Change();
    void Edit2Change();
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
    void browse(elnuv::Cue which);
    void fitCaptionsToFont();
    void fitPaceRowToFont();
    void showWebSiteAddress();
    void showView(const elnuv::SettingsView& view);

    std::unique_ptr<Ui::TForm3> ui;
    std::optional<elnuv::SettingsWindow> behaviour_;
};

// The window once it is opened (TForm1::SettingsWindow).
extern TForm3* Form3;

// The live settings, made at start-up before the windows and kept until the
// program ends; the sound cues read them whether or not the window exists.
extern elnuv::SettingsState* Settings;
