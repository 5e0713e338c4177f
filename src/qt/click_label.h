#pragma once

#include <QLabel>
#include <QWidget>

// A label that reports clicks and the mouse entering and leaving it: the
// settings window's links and logo.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void entered();
    void left();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A bare area that reports clicks: the bubble's chevron, drawn by the
// bubble's picture. Being no label keeps the label's code out of the pages
// the program touches while only the bubble comes and goes.
class ClickArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
