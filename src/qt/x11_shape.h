#pragma once

#include <QRegion>
#include <QWindow>

// Shapes a window at its device pixels through the X server's SHAPE
// extension: clicks outside `shape` go through to what is below, and an
// opaque window (no alpha channel) shows nothing outside it either. Asks
// compositors that draw shadows for none. False where there is no X server
// with SHAPE (Wayland): the caller then masks the window itself.
bool shapeX11Window(WId window, const QRegion& shape, bool translucent);
