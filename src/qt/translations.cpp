#include "translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installTranslations() {
    // The languages the user reads, best first (LANGUAGE, then LC_ALL,
    // LC_MESSAGES and LANG): the first one with a translation wins.
    const QLocale system = QLocale::system();
    const QString folder = QStringLiteral(":/el-nuvareth/translations");
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(system, QStringLiteral("el-nuvareth"), QStringLiteral("_"), folder)) {
        // English, with its own plural forms ("1 minute"), and Qt's English.
        if (own->load(QStringLiteral("el-nuvareth_en"), folder))
            QCoreApplication::installTranslator(own);
        else
            delete own;
        return;
    }
    QCoreApplication::installTranslator(own);

    // Qt's dialogs in the same language as the program's own texts, never in
    // another one: with no translation of ours they stay English too.
    const QLocale chosen(own->language());
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(chosen, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    // Set here rather than left to Qt's translations, which may be missing.
    if (chosen.textDirection() == Qt::RightToLeft)
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

QString translated(const char* context, const char16_t* text) {
    return QCoreApplication::translate(context, QString::fromUtf16(text).toUtf8().constData());
}
