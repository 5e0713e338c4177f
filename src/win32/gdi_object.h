#pragma once

#include "unique_handle.h"

#include <windows.h>

// A GDI object (a font, a bitmap), deleted when it goes.
template <class T> struct GdiObjectTraits {
    using Type = T;
    static T empty() { return nullptr; }
    static void close(T object) { DeleteObject(object); }
};
template <class T> using GdiObject = elnuv::UniqueHandle<GdiObjectTraits<T>>;

// An icon loaded or made by the program, destroyed when it goes.
struct IconTraits {
    using Type = HICON;
    static HICON empty() { return nullptr; }
    static void close(HICON icon) { DestroyIcon(icon); }
};
using OwnedIcon = elnuv::UniqueHandle<IconTraits>;
