#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Screen readers speak a newly shown window of role notification by
// themselves, by its name: the bubble is such a window, named with its line.
// Its chevron is a button "Close".
QAccessibleInterface* bubbleAccessibleFactory(const QString& className, QObject* object);

// Takes effect only once the application object exists.
void installBubbleAccessibility();
