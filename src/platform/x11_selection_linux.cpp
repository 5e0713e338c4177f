/*
 * Finds the X screen behind Qt's own xcb connection and turns XFixes events about one selection's
 * owner into calls of a callback. watch() looks up the screen, checks for XFixes, interns the
 * selection's name, subscribes on the root window and installs the new object as a native event
 * filter. From then on nativeEventFilter() picks the matching events out of those Qt receives.
 * owned() asks the server directly, which also finds an owner that was there before the watching
 * began.
 */
#include "x11_selection_linux.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
// Xlib last: its macros (None, Bool, Status) would spoil the Qt headers.
#include <X11/Xlib.h>

#include <cstdlib>

std::optional<X11Screen> defaultX11Screen() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // Without an Xlib display, screen 0 is taken.
    const int number = x11->display() ? XDefaultScreen(x11->display()) : 0;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Number 1 takes one step, to the second root; rem > 1 keeps the iterator from running past
    // the last.
    for (int i = 0; i < number && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    if (!screens.data)
        return std::nullopt;
    return X11Screen{connection, number, screens.data->root};
}

uint32_t internX11Atom(xcb_connection_t* connection, const QByteArray& name) {
    // The 0 is only_if_exists: a name not yet known to the server gets an atom too, so a selection
    // can be watched before its first owner comes.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    const uint32_t atom = reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::unique_ptr<X11SelectionWatcher> X11SelectionWatcher::watch(const QByteArray& prefix,
                                                                Told told) {
    const auto screen = defaultX11Screen();
    if (!screen)
        return nullptr;
    xcb_connection_t* connection = screen->connection;
    // This reply belongs to xcb's own cache and must not be freed, unlike the others here.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return nullptr;
    // Each client states its version before using the extension.
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0),
                                             nullptr));
    // On screen 0 the prefix _NET_SYSTEM_TRAY_S gives _NET_SYSTEM_TRAY_S0.
    const uint32_t selection =
        internX11Atom(connection, prefix + QByteArray::number(screen->number));
    if (selection == XCB_ATOM_NONE)
        return nullptr;
    // The server assigns extension event numbers at run time, so the type is counted from
    // first_event.
    std::unique_ptr<X11SelectionWatcher> watcher(new X11SelectionWatcher(
        connection, screen->root, selection,
        static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY), std::move(told)));
    // An owner that ends without handing over its selection (killed) is told
    // too: its window goes, and the selection with it.
    xcb_xfixes_select_selection_input(connection, screen->root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    QCoreApplication::instance()->installNativeEventFilter(watcher.get());
    return watcher;
}

X11SelectionWatcher::X11SelectionWatcher(xcb_connection_t* connection, uint32_t root,
                                         uint32_t selection, uint8_t notifyType, Told told)
    : connection_(connection), root_(root), selection_(selection), notifyType_(notifyType),
      told_(std::move(told)) {}

X11SelectionWatcher::~X11SelectionWatcher() {
    xcb_xfixes_select_selection_input(connection_, root_, selection_, 0);
    // No reply is awaited, so the request could otherwise linger in the output buffer.
    xcb_flush(connection_);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11SelectionWatcher::owned() const {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
    // A failed request counts as not owned.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool X11SelectionWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client: 0xd7 and 0x57 are the same type.
    if ((event->response_type & 0x7f) != notifyType_)
        return false;
    const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
    // Events for other selections share this type. A destroyed window or closed client reports
    // false, whatever the owner field holds.
    if (notify->selection == selection_)
        told_(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
              notify->owner != XCB_WINDOW_NONE);
    return false; // the event is Qt's as well
}
