#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct xcb_connection_t;

// The X screen the program's windows are on, through Qt's xcb connection.
struct X11Screen {
    xcb_connection_t* connection;
    int number;
    uint32_t root;
};

// Nothing where there is no X server (Wayland alone).
std::optional<X11Screen> defaultX11Screen();

// The atom of that name, or 0.
uint32_t internX11Atom(xcb_connection_t* connection, const QByteArray& name);

// Watches who owns a selection of the X screen (e.g. _NET_SYSTEM_TRAY_S0)
// through XFixes notices, never by polling, and says whether it is owned
// after each change: a new owner, or one that closed or lost its window.
class X11SelectionWatcher : public QAbstractNativeEventFilter {
public:
    using Told = std::function<void(bool owned)>;

    // `prefix` + the screen's number names the selection. Null without an X
    // server or XFixes. `told` is called from inside Qt's event filtering.
    static std::unique_ptr<X11SelectionWatcher> watch(const QByteArray& prefix, Told told);
    ~X11SelectionWatcher() override;

    // Whether the selection has an owner now.
    bool owned() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    X11SelectionWatcher(xcb_connection_t* connection, uint32_t root, uint32_t selection,
                        uint8_t notifyType, Told told);

    xcb_connection_t* connection_;
    uint32_t root_;
    uint32_t selection_;
    uint8_t notifyType_;
    Told told_;
};
