#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

// Tells whether the active window of the X screen is full screen (EWMH: the
// window named by the root's _NET_ACTIVE_WINDOW is shown and has
// _NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE), and, while asked to follow,
// when that may have changed, also by the window being hidden or destroyed. It only looks when
// asked and otherwise listens to the server's property notices: nothing is polled.
class FullScreenWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Null without an X server (a Wayland-only session): nothing is ever
    // full screen there as far as the program can tell.
    static std::unique_ptr<FullScreenWatcher> create(QObject* parent = nullptr);
    ~FullScreenWatcher() override;

    bool fullScreen() const;

    // While on, mayHaveChanged() follows a change of the active window or of
    // its state.
    void follow(bool on);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

signals:
    void mayHaveChanged();

private:
    FullScreenWatcher(xcb_connection_t* connection, uint32_t root, QObject* parent);
    uint32_t activeWindow() const;
    // Adds property notices to a window's event mask for this connection,
    // keeping whatever Qt itself asked for; returns the mask it had.
    uint32_t listen(uint32_t window) const;
    void restore(uint32_t window, uint32_t mask) const;
    void followActiveWindow();
    void stopFollowing();
    void tell();

    xcb_connection_t* connection_;
    uint32_t root_;
    uint32_t activeAtom_;
    uint32_t stateAtom_;
    uint32_t fullScreenAtom_;
    bool following_ = false;
    uint32_t rootMask_ = 0;
    uint32_t active_ = 0;
    uint32_t activeMask_ = 0;
    bool told_ = false;
};
