/*
 * Flips child positions in place, so a second call would undo the first.
 */
#include "mirrored_placement.h"

#include <QGroupBox>
#include <QWidget>

void mirrorPlacedChildren(QWidget* parent) {
    if (!parent->isRightToLeft())
        return;
    const int width = parent->width();
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        // In a parent 300 wide, a child at 10, 80 wide, moves to 210.
        child->move(width - child->x() - child->width(), child->y());
        // Into the groups only: a control places its own parts.
        if (qobject_cast<QGroupBox*>(child))
            mirrorPlacedChildren(child);
    }
}
