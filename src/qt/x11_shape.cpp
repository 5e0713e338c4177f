/*
 * Turns a region into one list of X rectangles and sets it as the window's input shape, and for an
 * opaque window as its bounding shape too. Nothing is sent to the server until SHAPE is known to
 * be present, so a false return leaves the window as it was.
 */
#include "x11_shape.h"

#include "x11_selection_linux.h"

#include <QGuiApplication>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

bool shapeX11Window(WId window, const QRegion& shape, bool translucent) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // The reply is cached by the connection, which owns it: it must not be freed here.
    const xcb_query_extension_reply_t* extension =
        connection ? xcb_get_extension_data(connection, &xcb_shape_id) : nullptr;
    if (!extension || !extension->present)
        return false;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<size_t>(shape.rectCount()));
    // QRegion yields its rectangles sorted by y, then x, in bands; the YX_BANDED ordering promised
    // below depends on that.
    for (const QRect& r : shape)
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                         static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    const auto id = static_cast<xcb_window_t>(window);
    const auto count = static_cast<uint32_t>(rects.size());
    // Compositors that draw shadows draw the window's rectangle: ask those
    // that listen (picom, compton) for none.
    if (const uint32_t noShadow = internX11Atom(connection, "_COMPTON_SHADOW")) {
        const uint32_t none = 0;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, noShadow, XCB_ATOM_CARDINAL, 32,
                            1, &none);
    }
    // An empty region gives a count of 0, and the window then takes no clicks at all.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, count, rects.data());
    // A mask of NONE removes any bounding shape set earlier, back to the full rectangle.
    if (translucent)
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, id, 0, 0,
                       XCB_PIXMAP_NONE);
    else
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                             XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, count, rects.data());
    // The requests above are only queued until this; no reply is read, so true does not prove the
    // server accepted them.
    xcb_flush(connection);
    return true;
}
