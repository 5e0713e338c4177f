#include "application.h"

#include "bubble_accessible.h"

#include <QFileInfo>
#include <QMessageBox>

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Factories installed before the application object are never asked.
    installBubbleAccessibility();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(messageOf(std::current_exception()));
        return false;
    }
}

QString Application::messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return {}; // something that is not an exception: an empty message
    }
}

void Application::releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Application::showException(const QString& message) {
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // The title is the executable's name without its extension.
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.exec();
    showing = false;
}
