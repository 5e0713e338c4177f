#pragma once

#include <QWidget>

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
