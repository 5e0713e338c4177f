#pragma once

#include <QApplication>

// Shows what escapes an event handler in a message box, as the program's
// own error, and goes on with the event loop. Gives screen readers the
// program's own accessible interfaces.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The box for an exception: the program's title as caption, its message.
    // One at a time: an error that comes again while its box is open (a
    // handler failing at each tick of a timer) is not stacked on it.
    static void showException(const QString& message);
    static QString messageOf(std::exception_ptr error);

    // Gives the memory freed so far back to the system; the allocator keeps
    // it otherwise, for the next allocations.
    static void releaseFreedMemory();
};
