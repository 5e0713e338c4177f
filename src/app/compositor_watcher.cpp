/*
 * Keeps track of whether a compositing manager runs and emits changed() when that answer flips. On
 * X11 a nested event filter has XFixes report owner changes of the screen's _NET_WM_CM_S<n>
 * selection and passes each on to the watcher, which applies it later from the event loop. The
 * starting value is queried only after the filter is subscribed, so a change in between is not
 * lost. Where no filter can be set up, the value comes once from the platform name and stays as it
 * is.
 */
#include "compositor_watcher.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
// Xlib last: its macros (None, Bool, Status) would spoil the Qt headers.
#include <X11/Xlib.h>

#include <cstdlib>
#include <functional>

// The compositor's selection, and the XFixes notices of its owner changing.
class CompositorWatcher::Selection : public QAbstractNativeEventFilter {
public:
    static std::unique_ptr<Selection> watch(std::function<void(bool)> told) {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return nullptr;
        const xcb_query_extension_reply_t* xfixes =
            xcb_get_extension_data(connection, &xcb_xfixes_id);
        if (!xfixes || !xfixes->present)
            return nullptr;
        // XFixes wants a client to state its version before any other request. The reply is waited
        // for but its content is not used, so it is freed at once.
        std::free(xcb_xfixes_query_version_reply(
            connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));

        const int screenNumber = x11->display() ? XDefaultScreen(x11->display()) : 0;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Stopping at rem > 1 keeps the iterator on a real screen: with two screens and number 1
        // it steps once, and it can never step past the last one.
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        if (!screens.data)
            return nullptr;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        // The 0 (only_if_exists) makes the server create the atom when it is new, so the selection
        // can be watched before any compositor has run.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr);
        if (!atom)
            return nullptr;
        std::unique_ptr<Selection> selection(
            new Selection(connection, screens.data->root, atom->atom,
                          static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
                          std::move(told)));
        std::free(atom);

        // A compositor that ends without handing over its selection (killed)
        // is told too: its window goes, and the selection with it.
        xcb_xfixes_select_selection_input(
            connection, selection->root_, selection->selection_,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        QCoreApplication::instance()->installNativeEventFilter(selection.get());
        return selection;
    }

    ~Selection() override {
        // An empty mask ends the subscription. No reply follows that would push the request out,
        // so it is flushed by hand.
        xcb_xfixes_select_selection_input(connection_, root_, selection_, 0);
        xcb_flush(connection_);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // A round trip to the server, used for the starting value. A failed request gives a null reply
    // and counts as no owner.
    bool owned() const {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
        const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
        std::free(reply);
        return owned;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7f) != notifyType_)
            return false;
        const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
        // The other two subscribed subtypes mean the owner is gone, so they report false whatever
        // the owner field holds.
        if (notify->selection == selection_)
            told_(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                  notify->owner != XCB_WINDOW_NONE);
        return false; // the event is Qt's as well
    }

private:
    Selection(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t selection,
              uint8_t notifyType, std::function<void(bool)> told)
        : connection_(connection), root_(root), selection_(selection), notifyType_(notifyType),
          told_(std::move(told)) {}

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t selection_;
    uint8_t notifyType_;
    std::function<void(bool)> told_;
};

CompositorWatcher::CompositorWatcher(QObject* parent) : QObject(parent) {
    // Told from inside the event filter: act on it from the event loop.
    selection_ = Selection::watch([this](bool owned) {
        QMetaObject::invokeMethod(
            this, [this, owned] { ownerChanged(owned); }, Qt::QueuedConnection);
    });
    // A Wayland session is composited by its display server itself.
    running_ = selection_ ? selection_->owned()
                          : QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

CompositorWatcher::~CompositorWatcher() = default;

void CompositorWatcher::ownerChanged(bool owned) {
    // One compositor taking over from another reports true while running_ is already true; no
    // signal goes out then.
    if (owned == running_)
        return;
    running_ = owned;
    emit changed(running_);
}
