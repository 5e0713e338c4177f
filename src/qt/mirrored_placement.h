#pragma once

class QWidget;

// Controls placed by coordinates are not mirrored by Qt as laid-out ones
// are: in a right-to-left window, this mirrors its controls and those of its
// group boxes, once they are all placed.
void mirrorPlacedChildren(QWidget* parent);
