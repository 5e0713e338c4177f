#include "reminder_list.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    auto lines = elnuv::ReminderList::load("thekr.txt");
    if (!lines) {
        QMessageBox box(
            QMessageBox::Critical, QStringLiteral("Error"),
            QStringLiteral(
                "thekr.txt file is missing. Redownload the package please, or create it."),
            QMessageBox::Ok);
        box.exec();
        return 0;
    }
    return app.exec();
}
