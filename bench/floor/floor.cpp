// The floor the running program is measured against (bench/bubble-bench.sh):
// what the program's features need from Qt and the sound library and nothing
// more. A tray icon with a menu of three actions; one frameless 250x150 window
// holding one bold Arabic line in a read-only text box, shown at start for as
// long as the bubble stays out and then hidden; a libcanberra context
// connected to the sound server. Then it waits.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <canberra.h>

#include <memory>

namespace {

// The bubble's first slide in (about 0.33 s), its 7 s and its slide out
// (about 0.46 s).
constexpr int kShownMs = 7800;

struct ContextDeleter {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    // Opened as the program opens its own: the default driver, connected now.
    ca_context* raw = nullptr;
    std::unique_ptr<ca_context, ContextDeleter> sound;
    if (ca_context_create(&raw) == CA_SUCCESS) {
        sound.reset(raw);
        ca_context_open(raw);
    }

    QMenu menu;
    menu.addAction(QStringLiteral("Exit"), &app, &QApplication::quit);
    menu.addAction(QStringLiteral("Next"));
    menu.addAction(QStringLiteral("Settings"));

    QPixmap picture(22, 22);
    picture.fill(Qt::darkGreen);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.setToolTip(QStringLiteral("floor"));
    tray.setContextMenu(&menu);
    tray.show();

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(250, 150);
    QPlainTextEdit line(&window);
    line.setGeometry(25, 14, 191, 89);
    line.setReadOnly(true);
    line.setFrameShape(QFrame::NoFrame);
    line.setLayoutDirection(Qt::RightToLeft);
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    font.setBold(true);
    line.setFont(font);
    line.setPlainText(QStringLiteral("بسم الله الرحمن الرحيم"));
    window.show();
    QTimer::singleShot(kShownMs, &window, &QWidget::hide);

    return app.exec();
}
