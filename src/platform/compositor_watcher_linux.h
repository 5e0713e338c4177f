#pragma once

#include <QObject>

#include <memory>

class X11SelectionWatcher;

// Tells whether a compositor runs on the X screen (someone owns its
// _NET_WM_CM_S<n> selection), and when one starts or stops. Waits on the X
// server's XFixes notices, never by polling. Without an X server (Wayland
// alone) or without XFixes it watches nothing: a Wayland display server
// composites, other cases are taken to have no compositor.
class CompositorWatcher : public QObject {
    Q_OBJECT
public:
    explicit CompositorWatcher(QObject* parent = nullptr);
    ~CompositorWatcher() override;

    bool running() const { return running_; }

signals:
    void changed(bool running);

private:
    void ownerChanged(bool owned);

    std::unique_ptr<X11SelectionWatcher> selection_;
    bool running_ = false;
};
