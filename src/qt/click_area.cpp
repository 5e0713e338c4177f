/*
 * Turns a left-button release inside the widget into clicked(); one outside emits nothing.
 */
#include "click_area.h"

#include <QMouseEvent>

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
