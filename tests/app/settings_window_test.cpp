#include "app_fixture.h"
#include "click_label.h"
#include "settings_design.h"
#include "web_addresses.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

namespace {

using SettingsWindowTest = AppTest;
namespace design = elnuv::design::TForm3;

// Receives the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

} // namespace

TEST_F(SettingsWindowTest, DesignValues) {
    createWindows();
    EXPECT_EQ(Form3->windowTitle(), "Settings  | It will auto save when you click ---~>");
    EXPECT_EQ(Form3->size(), QSize(design::kClientWidth, design::kClientHeight));
    EXPECT_EQ(Form3->Button3->text(), QString::fromUtf8("Edit the phrases\u2026"));
    EXPECT_EQ(Form3->SpinEdit1->minimum(), 1);
    EXPECT_EQ(Form3->SpinEdit1->maximum(), 120);
    EXPECT_EQ(Form3->SpinEdit1->value(), 5);
    EXPECT_EQ(Form3->CheckBox3->text(), "Wait while full screen or Do Not Disturb");
    EXPECT_TRUE(Form3->CheckBox3->isChecked());
    EXPECT_TRUE(Form3->isHidden());
    EXPECT_EQ(Form3->Edit1->text(), "playin.wav");
    EXPECT_EQ(Form3->Edit2->text(), "playoff.wav");
    EXPECT_FALSE(Form3->CheckBox2->isChecked());
    EXPECT_FALSE(Form3->CheckBox1->isChecked());
    EXPECT_EQ(Form3->CheckBox1->text(), "Run at login - Uncheck to disable!");
    EXPECT_EQ(Form3->CheckBox2->text(), "Mute all sounds.");
    EXPECT_EQ(Form3->GroupBox3->title(), "Help && About");
    EXPECT_EQ(Form3->Label3->toolTip(), QString::fromUtf8(elnuv::kWebSiteAddress));
    EXPECT_EQ(Form3->Label4->text(), "Updates?");

    for (const design::Widget& w : design::kWidgets) {
        const auto* widget = Form3->findChild<QWidget*>(w.name);
        ASSERT_NE(widget, nullptr) << w.name;
        // Captions may grow where the stand-in font is larger, and the pace
        // row's box and last word move along with its first word.
        const QRect r = widget->geometry();
        const bool paceRow =
            std::string_view(w.name) == "SpinEdit1" || std::string_view(w.name) == "Label6";
        // The sound names' boxes keep their right edge; their left part goes
        // to the captions where a wider stand-in font needs it.
        const bool soundName =
            std::string_view(w.name) == "Edit1" || std::string_view(w.name) == "Edit2";
        EXPECT_GE(r.height(), w.height) << w.name;
        if (soundName) {
            EXPECT_EQ(r.right(), w.left + w.width - 1) << w.name;
            EXPECT_GE(r.x(), w.left) << w.name;
            EXPECT_GE(r.width(), w.width / 2) << w.name;
            continue;
        }
        if (!paceRow) {
            EXPECT_EQ(r.topLeft(), QPoint(w.left, w.top)) << w.name;
        }
        EXPECT_GE(r.width(), w.width) << w.name;
    }
    // The sound names' boxes keep their right edge; their left part goes to
    // the captions where a wider stand-in font needs it.
    for (const QLineEdit* edit : {Form3->Edit1, Form3->Edit2}) {
        EXPECT_EQ(edit->geometry().right(), 86 + 121 - 1);
        EXPECT_GE(edit->x(), 86);
        EXPECT_GE(edit->width(), 121 / 2);
    }

    // Tab order: the sound controls first, then start-with-system.
    QWidget* expected[] = {Form3->Edit1,     Form3->Edit2,     Form3->Button1,
                           Form3->Button2,   Form3->CheckBox2, Form3->CheckBox1,
                           Form3->SpinEdit1, Form3->CheckBox3, Form3->Button3};
    // The spin box's own text field is part of it, not a stop of its own.
    const auto nextTabStop = [](QWidget* from) {
        QWidget* w = from;
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || from->isAncestorOf(w));
        return w;
    };
    for (size_t i = 0; i + 1 < std::size(expected); ++i) {
        QWidget* next = nextTabStop(expected[i]);
        EXPECT_TRUE(next == expected[i + 1] || expected[i + 1]->isAncestorOf(next)) << i;
    }
}

TEST_F(SettingsWindowTest, MuteGreysTheNamesButNotTheBrowseButtons) {
    createWindows();
    Form3->CheckBox2->setChecked(true);
    EXPECT_FALSE(Form3->Edit1->isEnabled());
    EXPECT_FALSE(Form3->Edit2->isEnabled());
    EXPECT_TRUE(Form3->Button1->isEnabled());
    EXPECT_TRUE(Form3->Button2->isEnabled());

    // A greyed field can still be filled by browsing.
    Form3->Open = [](QWidget*) { return QStringLiteral("/sounds/chime.wav"); };
    Form3->Button2->click();
    EXPECT_EQ(Form3->Edit2->text(), "/sounds/chime.wav");
    EXPECT_EQ(Form3->Edit1->text(), "playin.wav");

    Form3->CheckBox2->setChecked(false);
    EXPECT_TRUE(Form3->Edit1->isEnabled());
    EXPECT_TRUE(Form3->Edit2->isEnabled());
}

TEST_F(SettingsWindowTest, BrowsingNeverMovesTheWorkingFolder) {
    createWindows();
    const QString working = QDir::currentPath();
    // A dialog that changes the folder behind the program's back, then is cancelled.
    Form3->Open = [](QWidget*) {
        QDir::setCurrent(QDir::tempPath());
        return QString();
    };
    Form3->Button1->click();
    EXPECT_EQ(QDir::currentPath(), working);
    EXPECT_EQ(Form3->Edit1->text(), "playin.wav") << "cancel changes nothing";

    Form3->Open = [](QWidget*) {
        QDir::setCurrent(QDir::rootPath());
        return QStringLiteral("/elsewhere/in.wav");
    };
    Form3->Button1->click();
    EXPECT_EQ(QDir::currentPath(), working);
    EXPECT_EQ(Form3->Edit1->text(), "/elsewhere/in.wav");

    // So closing still saves where the program keeps its settings.
    Form3->close();
    EXPECT_EQ(readFile("settings.dat"), "/elsewhere/in.wav\r\nplayoff.wav\r\n0\r\n");
}

TEST_F(SettingsWindowTest, LinksOpenTheBuildsAddressesAndTurnRedUnderTheMouse) {
    createWindows();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    Form3->Label3->clicked();
    Form3->Label4->clicked();
    Form3->Image1->clicked();
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    const QString site = QUrl(QString::fromUtf8(elnuv::kWebSiteAddress)).toString();
    const QString product = QUrl(QString::fromUtf8(elnuv::kProductPageAddress)).toString();
    EXPECT_EQ(catcher.opened, (QStringList{site, site, product}));

    for (ClickLabel* label : {Form3->Label3, Form3->Label4}) {
        label->ensurePolished();
        EXPECT_TRUE(label->font().bold() && label->font().underline());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        emit label->entered();
        label->ensurePolished();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        emit label->left();
        label->ensurePolished();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
}

TEST_F(SettingsWindowTest, EditThePhrasesOpensThekrTxtOrSaysWhereItIs) {
    createWindows();
    const QString file = QDir::current().absoluteFilePath("thekr.txt");
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    Form3->Button3->click();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(catcher.opened, QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_TRUE(Form3->findChildren<QMessageBox*>().isEmpty());

    // Nothing opens it: a box names the file, and the program goes on.
    QStringList asked;
    Form3->OpenDocument = [&asked](const QString& f) {
        asked << f;
        return false;
    };
    Form3->show();
    Form3->Button3->click();
    EXPECT_EQ(asked, QStringList{file});
    const auto boxes = Form3->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->text().contains(file)) << boxes.front()->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.front()->isVisible(); }, 5000));
    Form3->Button3->click();
    EXPECT_EQ(Form3->findChildren<QMessageBox*>().size(), 1) << "one box at a time";
    boxes.front()->accept();
}

TEST_F(SettingsWindowTest, ClosingSavesEveryTimeAndHides) {
    createWindows();
    Form3->show();
    Form3->close();
    EXPECT_TRUE(Form3->isHidden());
    EXPECT_EQ(readFile("settings.dat"), std::string("playin.wav\r\nplayoff.wav\r\n0\r\n"));

    Form3->Edit1->setText(QString::fromUtf8("أذان.wav"));
    Form3->CheckBox2->setChecked(true);
    Form3->show();
    Form3->close();
    EXPECT_EQ(readFile("settings.dat"), "\xC3\xD0\xC7\xE4.wav\r\nplayoff.wav\r\n1\r\n");
}

TEST_F(SettingsWindowTest, StartsFromTheSavedSettings) {
    writeFile("settings.dat", "in.wav\r\nout.wav\r\n1\r\n");
    createWindows();
    EXPECT_EQ(Form3->Edit1->text(), "in.wav");
    EXPECT_EQ(Form3->Edit2->text(), "out.wav");
    EXPECT_TRUE(Form3->CheckBox2->isChecked());
    EXPECT_FALSE(Form3->Edit1->isEnabled()) << "muted from the file greys the names too";
}

TEST_F(SettingsWindowTest, StartWithSystemBoxMirrorsTheRegistration) {
    createWindows(/*registered=*/true);
    EXPECT_TRUE(Form3->CheckBox1->isChecked());
    EXPECT_EQ(system, (std::vector<std::string>{"asked", "registered"}))
        << "rewritten for the program now running";
    Form3->CheckBox1->setChecked(false);
    Form3->CheckBox1->setChecked(true);
    EXPECT_EQ(system, (std::vector<std::string>{"asked", "registered", "removed", "registered"}));
}

TEST_F(SettingsWindowTest, UnregisteredWritesNothingAtStart) {
    createWindows(/*registered=*/false);
    EXPECT_FALSE(Form3->CheckBox1->isChecked());
    EXPECT_EQ(system, std::vector<std::string>{"asked"});
}

TEST_F(SettingsWindowTest, ControlsAndLiveSettingsFollowEachOther) {
    createWindows();
    // Typed text counts at once, and the cursor stays where the user types.
    Form3->Edit1->setCursorPosition(0);
    QTest::keyClicks(Form3->Edit1, "a");
    EXPECT_EQ(Settings->inSound(), u"aplayin.wav");
    EXPECT_EQ(Form3->Edit1->cursorPosition(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.dat")) << "not saved until closed";

    // Changes made by the program show in the controls.
    Settings->setOutSound(u"/sounds/out.wav");
    Settings->setMuted(true);
    EXPECT_EQ(Form3->Edit2->text(), "/sounds/out.wav");
    EXPECT_TRUE(Form3->CheckBox2->isChecked());
    EXPECT_FALSE(Form3->Edit1->isEnabled());
    EXPECT_FALSE(Form3->Edit2->isEnabled());
    Settings->setStartWithSystem(true);
    EXPECT_TRUE(Form3->CheckBox1->isChecked());
    EXPECT_EQ(system, (std::vector<std::string>{"asked", "registered"}))
        << "the box does not write again";
}

TEST_F(SettingsWindowTest, AWindowMadeLaterShowsTheLiveSettings) {
    createWindows();
    Settings->setInSound(u"later.wav");
    Settings->setMuted(true);
    {
        TForm3 second(*Settings);
        EXPECT_EQ(second.Edit1->text(), "later.wav");
        EXPECT_TRUE(second.CheckBox2->isChecked());
        EXPECT_FALSE(second.Edit1->isEnabled());
    }
    // The first window still follows once the second is gone.
    Settings->setMuted(false);
    EXPECT_TRUE(Form3->Edit1->isEnabled());
}

TEST_F(SettingsWindowTest, PaceAndFullScreenWaitAreLiveAndSavedAtClose) {
    writeFile("settings.dat", "in.wav\r\nout.wav\r\n0\r\n30\r\n0\r\n");
    createWindows();
    EXPECT_EQ(Form3->SpinEdit1->value(), 30);
    EXPECT_FALSE(Form3->CheckBox3->isChecked());

    // The row reads as one phrase, in whatever font stands in.
    const QWidget* every = Form3->findChild<QWidget*>("Label5");
    const QWidget* minutes = Form3->findChild<QWidget*>("Label6");
    ASSERT_TRUE(every && minutes);
    EXPECT_LT(every->geometry().right(), Form3->SpinEdit1->x());
    EXPECT_LT(Form3->SpinEdit1->geometry().right(), minutes->x());

    // Typed, the value counts at once; only closing saves.
    Form3->SpinEdit1->selectAll();
    QTest::keyClicks(Form3->SpinEdit1, "12");
    EXPECT_EQ(Settings->everyMinutes(), 12);
    Form3->CheckBox3->setChecked(true);
    EXPECT_TRUE(Settings->waitWhileFullScreen());
    EXPECT_EQ(readFile("settings.dat"), "in.wav\r\nout.wav\r\n0\r\n30\r\n0\r\n");
    Form3->close();
    EXPECT_EQ(readFile("settings.dat"), "in.wav\r\nout.wav\r\n0\r\n12\r\n");

    // Back at the defaults, the file is the three lines it always was.
    Settings->setEveryMinutes(5);
    EXPECT_EQ(Form3->SpinEdit1->value(), 5);
    Form3->close();
    EXPECT_EQ(readFile("settings.dat"), "in.wav\r\nout.wav\r\n0\r\n");
}

TEST_F(SettingsWindowTest, LinksStayReadableOnADarkFaceAndFollowItsChanges) {
    createWindows();
    const auto colour = [](QLabel* link) {
        link->ensurePolished();
        return link->palette().color(QPalette::WindowText);
    };
    // The window's face changes while the program runs, as with a theme
    // (without a running event loop the application's palette reaches no
    // window, so the window's own is changed).
    const QPalette light = Form3->palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    Form3->setPalette(dark);
    for (ClickLabel* label : {Form3->Label3, Form3->Label4}) {
        EXPECT_EQ(colour(label), QColor(128, 170, 255));
        emit label->entered();
        EXPECT_EQ(colour(label), QColor(255, 128, 128));
        emit label->left();
        EXPECT_EQ(colour(label), QColor(128, 170, 255));
    }

    // And light again: the design's colours.
    Form3->setPalette(light);
    for (ClickLabel* label : {Form3->Label3, Form3->Label4}) {
        EXPECT_EQ(colour(label), QColor(0, 0, 128));
        emit label->entered();
        EXPECT_EQ(colour(label), QColor(255, 0, 0));
        emit label->left();
    }
}

#include "settings_window_test.moc"
