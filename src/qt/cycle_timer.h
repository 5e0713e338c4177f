#pragma once

#include <QObject>
#include <QTimer>

// A timer whose interval and enabled state change only when given a new
// value: setting the value it already has leaves the countdown running, a new
// value starts it afresh. The display cycle relies on both.
class CycleTimer : public QObject {
    Q_OBJECT
public:
    explicit CycleTimer(int intervalMs, QObject* parent = nullptr);

    int interval() const { return timer_.interval(); }
    int remainingTime() const { return timer_.remainingTime(); }
    void setInterval(int ms);
    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool on);

signals:
    void timeout();

private:
    QTimer timer_;
};
