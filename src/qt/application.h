#pragma once

#include <QApplication>
#include <QIcon>

// Shows what escapes an event handler in a message box, as the program's
// own error, and goes on with the event loop. Gives screen readers the
// program's own accessible interfaces.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The box for an exception: the program's title as caption, its message.
    static void showException(const QString& message);
    static QString messageOf(std::exception_ptr error);

    // Gives the memory freed so far back to the system (the allocator keeps
    // it otherwise, for the next allocations), and lets go of the program's
    // own code till it next runs.
    static void releaseFreedMemory();
    // The program's icon, read at the size asked for each time it is drawn.
    static QIcon programIcon();
};
