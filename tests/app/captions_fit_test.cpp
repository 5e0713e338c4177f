// Every caption of the settings window, in every language the program is
// built with and in English, measured in the fonts this machine really has
// (Tahoma, which the layout was drawn for, is seldom among them): each one's
// text fits the control that draws it, and no control runs into another.
#include "app_fixture.h"
#include "translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>

namespace {

class CaptionsFitTest : public AppTest {};

// The languages compiled into the program, "en" being English's plural forms.
QStringList builtLanguages() {
    QStringList languages;
    for (const QString& file : QDir(QStringLiteral(":/el-nuvareth/translations"))
                                   .entryList({QStringLiteral("el-nuvareth_*.qm")}))
        languages << file.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0);
    return languages;
}

// How wide a control's text needs it to be, drawn as it draws it.
int neededWidth(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->fontMetrics().horizontalAdvance(label->text()) + label->margin() * 2 +
               (label->width() - label->contentsRect().width());
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        // Its text and the frame around it; the style's minimum width for a
        // button is no part of what it draws.
        return button->fontMetrics().horizontalAdvance(button->text()) + 8;
    return control->sizeHint().width();
}

std::string describe(const QWidget* w) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    return (w->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\"")).toStdString();
}

void expectCaptionsFit(const QGroupBox* group) {
    const QRect inside(0, 0, group->width(), group->height());
    // A group's title is drawn in its top edge.
    EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width())
        << group->title().toStdString();
    std::vector<const QWidget*> controls;
    for (const QObject* child : group->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow())
            controls.push_back(w);
    for (const QWidget* w : controls) {
        EXPECT_TRUE(inside.contains(w->geometry())) << describe(w);
        const bool caption =
            qobject_cast<const QAbstractButton*>(w) ||
            (qobject_cast<const QLabel*>(w) && !w->objectName().startsWith("Image") &&
             w->objectName() != QLatin1String("Label3")); // the elided address
        if (caption) {
            EXPECT_LE(neededWidth(w), w->width()) << describe(w);
        }
        for (const QWidget* other : controls)
            if (other != w) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << describe(w) << " runs into " << describe(other);
            }
    }
}

TEST_F(CaptionsFitTest, InEveryLanguageEveryCaptionFitsAndNoneOverlaps) {
    const QStringList languages = builtLanguages();
    ASSERT_TRUE(languages.contains(QStringLiteral("ar")));
    ASSERT_TRUE(languages.contains(QStringLiteral("en")));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("el-nuvareth_") + language,
                                    QStringLiteral(":/el-nuvareth/translations")));
        QCoreApplication::installTranslator(&translator);
        QGuiApplication::setLayoutDirection(elnuv::writtenRightToLeft(language.toStdU16String())
                                                ? Qt::RightToLeft
                                                : Qt::LeftToRight);
        createWindows();
        // The last word of the pace row changes with the number: every form.
        for (const int minutes : {1, 2, 3, 5, 10, 11, 15, 99, 100, 101, 102, 120}) {
            SCOPED_TRACE(minutes);
            Form3->SpinEdit1->setValue(minutes);
            for (const QGroupBox* group : {Form3->GroupBox1, Form3->GroupBox2, Form3->GroupBox3})
                expectCaptionsFit(group);
        }
        program.reset();
        QCoreApplication::removeTranslator(&translator);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
}

TEST_F(CaptionsFitTest, TheMinutesWordFollowsTheNumber) {
    const struct {
        const char* language;
        std::vector<std::pair<int, QString>> shown;
    } cases[] = {
        {"en", {{1, "minute"}, {2, "minutes"}, {15, "minutes"}}},
        {"ar",
         {{1, "دقيقة"},
          {2, "دقيقتين"},
          {3, "دقائق"},
          {5, "دقائق"},
          {10, "دقائق"},
          {11, "دقيقة"},
          {15, "دقيقة"},
          {100, "دقيقة"},
          {103, "دقائق"}}},
        {"fr", {{1, "minute"}, {2, "minutes"}}},
        {"tr", {{1, "dakikada bir"}, {2, "dakikada bir"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("el-nuvareth_") + c.language,
                                    QStringLiteral(":/el-nuvareth/translations")));
        QCoreApplication::installTranslator(&translator);
        createWindows();
        const auto* word = Form3->findChild<QLabel*>(QStringLiteral("Label6"));
        ASSERT_NE(word, nullptr);
        for (const auto& [minutes, shown] : c.shown) {
            Form3->SpinEdit1->setValue(minutes); // as the user changes it
            EXPECT_EQ(word->text(), shown) << minutes;
        }
        program.reset();
        QCoreApplication::removeTranslator(&translator);
    }
}

// The Windows face counts with the core's rules over the same files: for
// every language and number, the form Qt's compiled translation takes.
TEST(PluralForms, TheWindowsTableTakesQtsFormForEveryNumber) {
    for (const QString& language : builtLanguages()) {
        SCOPED_TRACE(language.toStdString());
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("el-nuvareth_") + language,
                                    QStringLiteral(":/el-nuvareth/translations")));
        const elnuv::Catalogue* table =
            elnuv::catalogueFor(elnuv::translationCatalogues(), language.toStdU16String());
        ASSERT_NE(table, nullptr);
        ASSERT_FALSE(table->plurals.empty());
        for (const elnuv::PluralTranslation& counted : table->plurals) {
            const QString context = QString::fromUtf16(counted.context);
            const QString source = QString::fromUtf16(counted.source);
            for (int n = 0; n <= 1000; ++n)
                ASSERT_EQ(
                    translator.translate(context.toUtf8(), source.toUtf8(), nullptr, n),
                    QString::fromStdU16String(std::u16string(elnuv::translatePlural(
                        table, counted.context, counted.source, static_cast<unsigned long>(n)))))
                    << source.toStdString() << " " << n;
        }
    }
}

} // namespace
