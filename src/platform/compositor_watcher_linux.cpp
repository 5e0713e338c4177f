#include "compositor_watcher_linux.h"

#include "x11_selection_linux.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <functional>

CompositorWatcher::CompositorWatcher(QObject* parent) : QObject(parent) {
    // Told from inside the event filter: act on it from the event loop.
    selection_ = X11SelectionWatcher::watch("_NET_WM_CM_S", [this](bool owned) {
        QMetaObject::invokeMethod(
            this, [this, owned] { ownerChanged(owned); }, Qt::QueuedConnection);
    });
    // A Wayland session is composited by its display server itself.
    running_ = selection_ ? selection_->owned()
                          : QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

CompositorWatcher::~CompositorWatcher() = default;

void CompositorWatcher::ownerChanged(bool owned) {
    if (owned == running_)
        return;
    running_ = owned;
    emit changed(running_);
}
