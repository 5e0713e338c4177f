#include "fullscreen_watcher_linux.h"

#include "x11_selection_linux.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Frees what xcb hands back.
template <typename T> struct Reply {
    T* p;
    explicit Reply(T* reply) : p(reply) {}
    ~Reply() { std::free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// A window's state changing, and its being hidden or destroyed.
constexpr uint32_t kNotices = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

} // namespace

std::unique_ptr<FullScreenWatcher> FullScreenWatcher::create(QObject* parent) {
    // The bubble is on the default screen: its root is the one to watch.
    const auto screen = defaultX11Screen();
    if (!screen)
        return nullptr;
    return std::unique_ptr<FullScreenWatcher>(
        new FullScreenWatcher(screen->connection, screen->root, parent));
}

FullScreenWatcher::FullScreenWatcher(xcb_connection_t* connection, uint32_t root, QObject* parent)
    : QObject(parent), connection_(connection), root_(root),
      activeAtom_(internX11Atom(connection, "_NET_ACTIVE_WINDOW")),
      stateAtom_(internX11Atom(connection, "_NET_WM_STATE")),
      fullScreenAtom_(internX11Atom(connection, "_NET_WM_STATE_FULLSCREEN")) {}

FullScreenWatcher::~FullScreenWatcher() {
    stopFollowing();
}

uint32_t FullScreenWatcher::activeWindow() const {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, activeAtom_, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.p) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.p));
}

bool FullScreenWatcher::fullScreen() const {
    const uint32_t window = activeWindow();
    if (window == XCB_WINDOW_NONE || fullScreenAtom_ == XCB_ATOM_NONE)
        return false;
    // The window manager may go on naming a window that is gone or hidden.
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    // A window may have a few states at once (maximized, above, ...).
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, stateAtom_, XCB_ATOM_ATOM, 0, 64),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* states = static_cast<const uint32_t*>(xcb_get_property_value(reply.p));
    const int count = xcb_get_property_value_length(reply.p) / 4;
    for (int i = 0; i < count; ++i)
        if (states[i] == fullScreenAtom_)
            return true;
    return false;
}

uint32_t FullScreenWatcher::listen(uint32_t window) const {
    // The event mask is per connection and Qt shares this one: add to it.
    const Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    if (!reply)
        return 0; // gone already
    const uint32_t previous = reply->your_event_mask;
    const uint32_t mask = previous | kNotices;
    if (mask != previous)
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    return previous;
}

void FullScreenWatcher::restore(uint32_t window, uint32_t mask) const {
    if ((mask & kNotices) == kNotices)
        return; // asked for by someone else: left as it was
    // Checked: the window may be gone, and its error is of no interest.
    xcb_discard_reply(connection_, xcb_change_window_attributes_checked(connection_, window,
                                                                        XCB_CW_EVENT_MASK, &mask)
                                       .sequence);
}

void FullScreenWatcher::follow(bool on) {
    if (on == following_)
        return;
    if (!on) {
        stopFollowing();
        return;
    }
    following_ = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    rootMask_ = listen(root_);
    followActiveWindow();
    xcb_flush(connection_);
    // What changed before the notices were asked for would be missed.
    tell();
}

void FullScreenWatcher::followActiveWindow() {
    const uint32_t window = activeWindow();
    if (window == active_)
        return;
    if (active_ != XCB_WINDOW_NONE)
        restore(active_, activeMask_);
    active_ = window;
    activeMask_ = window != XCB_WINDOW_NONE ? listen(window) : 0;
}

void FullScreenWatcher::stopFollowing() {
    if (!following_)
        return;
    following_ = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (active_ != XCB_WINDOW_NONE && active_ != root_)
        restore(active_, activeMask_);
    active_ = XCB_WINDOW_NONE;
    restore(root_, rootMask_);
    xcb_flush(connection_);
}

void FullScreenWatcher::tell() {
    // Once per turn of the event loop, outside the event filter: whoever
    // listens may look at the server again, or slide the bubble in.
    if (told_)
        return;
    told_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            told_ = false;
            if (following_)
                emit mayHaveChanged();
        },
        Qt::QueuedConnection);
}

bool FullScreenWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!following_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) {
        // Both begin with the event's and the window's ids.
        const auto* gone = static_cast<const xcb_unmap_notify_event_t*>(message);
        if (gone->window == active_)
            tell();
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window == root_ && notify->atom == activeAtom_) {
        followActiveWindow();
        xcb_flush(connection_);
        tell();
    } else if (notify->window == active_ && notify->atom == stateAtom_) {
        tell();
    }
    return false; // the event is Qt's as well
}
