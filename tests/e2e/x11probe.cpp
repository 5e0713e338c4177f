// A small X11 helper for the end-to-end tests, driven by desktop.py.
//
//   x11probe events [--listener X Y W H RRGGBB]
//       Records what happens to the root window's children, one line per event,
//       as it happens:
//           <ms> configure|create <window> <x> <y> <w> <h>
//           <ms> map|unmap|destroy <window>
//           <ms> press|release <window> <root-x> <root-y> <button>
//       <ms> is CLOCK_MONOTONIC in milliseconds (Python's time.monotonic()).
//       With --listener it first maps a plain window of its own at that spot,
//       painted in that colour, which reports the clicks that reach it.
//       Prints "ready <listener-or-0x0>" once it listens; runs until killed.
//   x11probe tree
//       Every window, depth first, one JSON object per line.
//   x11probe owner SELECTION
//       The window owning a selection, or 0x0.
//   x11probe fullscreen [--fake]
//       Maps a plain window that asks the window manager to be full screen
//       and active, and prints "ready <window>" once the root's
//       _NET_ACTIVE_WINDOW names it and its _NET_WM_STATE holds
//       _NET_WM_STATE_FULLSCREEN. With --fake there is no window manager: it
//       stays small and sets both properties itself, as one would. Then reads
//       "off" or "on" lines from stdin, leaves or re-enters full screen and
//       prints "done" once the property says so; "unmap" or "destroy" hides
//       or destroys the window, leaving both properties as they are (as a
//       window manager slow to update them would), and prints "done". Ends
//       at the end of stdin.
//   x11probe shots WINDOW|WxH SECONDS DIR
//       Grabs what the screen shows where a top-level window is (that one, or
//       the first of the root's children mapped at that size), each time it
//       has moved: DIR/<n>_<x>_<y>.ppm, the part of the window on screen, at
//       its root position x, y. A grab is kept only if the window stood still
//       while it was taken. Ends once the window, seen mapped, is unmapped
//       or gone, or after SECONDS; prints the count.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Windows come and go while we look at them: a vanished one is not an error.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string windowName(Display* d, Window w) {
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, netName, 0, 4096, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == utf8 && format == 8) {
        name.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* old = nullptr;
        if (XFetchName(d, w, &old) && old) {
            name = old;
            XFree(old);
        }
    }
    if (data)
        XFree(data);
    return name;
}

long windowPid(Display* d, Window w) {
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

void printTree(Display* d, Window w, Window parent, int depth, int parentAbsX, int parentAbsY) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a))
        return;
    // The window's inside, in root coordinates.
    const int absX = parentAbsX + a.x + a.border_width;
    const int absY = parentAbsY + a.y + a.border_width;
    XClassHint hint{};
    std::string resName, resClass;
    if (XGetClassHint(d, w, &hint)) {
        if (hint.res_name) {
            resName = hint.res_name;
            XFree(hint.res_name);
        }
        if (hint.res_class) {
            resClass = hint.res_class;
            XFree(hint.res_class);
        }
    }
    const char* state = a.map_state == IsViewable     ? "viewable"
                        : a.map_state == IsUnviewable ? "unviewable"
                                                      : "unmapped";
    std::printf("{\"id\":\"0x%lx\",\"parent\":\"0x%lx\",\"depth\":%d,\"map\":\"%s\","
                "\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d,\"abs_x\":%d,\"abs_y\":%d,"
                "\"override\":%s,\"pid\":%ld,\"name\":%s,\"res_name\":%s,\"res_class\":%s}\n",
                w, parent, depth, state, a.x, a.y, a.width, a.height, absX, absY,
                a.override_redirect ? "true" : "false", windowPid(d, w),
                jsonString(windowName(d, w)).c_str(), jsonString(resName).c_str(),
                jsonString(resClass).c_str());

    Window rootRet = 0, parentRet = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &rootRet, &parentRet, &children, &n))
        return;
    for (unsigned int i = 0; i < n; ++i)
        printTree(d, children[i], w, depth + 1, absX, absY);
    if (children)
        XFree(children);
}

int events(Display* d, int argc, char** argv) {
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);

    Window listener = 0;
    if (argc >= 8 && std::strcmp(argv[2], "--listener") == 0) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        const unsigned w = unsigned(std::atoi(argv[5])), h = unsigned(std::atoi(argv[6]));
        const unsigned long rgb = std::strtoul(argv[7], nullptr, 16);
        // A 24-bit TrueColor screen (Xvfb's default): the pixel is the colour.
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True; // where we put it, with or without a window manager
        attrs.background_pixel = rgb;
        attrs.event_mask = ButtonPressMask | ButtonReleaseMask;
        listener =
            XCreateWindow(d, root, x, y, w, h, 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel | CWEventMask, &attrs);
        XStoreName(d, listener, "e2e-listener");
        XMapWindow(d, listener);
    }
    XSync(d, False);
    std::printf("ready 0x%lx\n", listener);

    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        const double t = nowMs();
        switch (e.type) {
        case ConfigureNotify:
            std::printf("%.3f configure 0x%lx %d %d %d %d\n", t, e.xconfigure.window,
                        e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height);
            break;
        case MapNotify:
            std::printf("%.3f map 0x%lx\n", t, e.xmap.window);
            break;
        case UnmapNotify:
            std::printf("%.3f unmap 0x%lx\n", t, e.xunmap.window);
            break;
        case CreateNotify:
            // Where it is created is where it first shows, if no move comes first.
            std::printf("%.3f create 0x%lx %d %d %d %d\n", t, e.xcreatewindow.window,
                        e.xcreatewindow.x, e.xcreatewindow.y, e.xcreatewindow.width,
                        e.xcreatewindow.height);
            break;
        case DestroyNotify:
            std::printf("%.3f destroy 0x%lx\n", t, e.xdestroywindow.window);
            break;
        case ButtonPress:
        case ButtonRelease:
            std::printf("%.3f %s 0x%lx %d %d %u\n", t, e.type == ButtonPress ? "press" : "release",
                        e.xbutton.window, e.xbutton.x_root, e.xbutton.y_root, e.xbutton.button);
            break;
        default:
            break;
        }
    }
}

bool hasFullScreenState(Display* d, Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        for (unsigned long i = 0; i < count; ++i)
            found = found || reinterpret_cast<const Atom*>(data)[i] == full;
    }
    if (data)
        XFree(data);
    return found;
}

Window activeWindow(Display* d) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0,
                           1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1)
        active = reinterpret_cast<const Window*>(data)[0];
    if (data)
        XFree(data);
    return active;
}

// Checks every 10 ms for up to 5 s; this is a test helper, not the program.
template <typename Done> bool waitFor(Display* d, Done done) {
    for (int i = 0; i < 500; ++i) {
        XSync(d, False);
        if (done())
            return true;
        usleep(10000);
    }
    return false;
}

int fullscreen(Display* d, bool fake) {
    const Window root = DefaultRootWindow(d);
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    XSetWindowAttributes attrs{};
    attrs.background_pixel = 0x203040;
    const Window w = XCreateWindow(d, root, 200, 200, 300, 200, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixel, &attrs);
    XStoreName(d, w, "e2e-fullscreen");
    // The state it starts in: a window manager honours it at the first map.
    XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&full), 1);
    XMapWindow(d, w);
    if (fake)
        XChangeProperty(d, root, XInternAtom(d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&w), 1);
    if (!waitFor(d, [&] { return activeWindow(d) == w && hasFullScreenState(d, w); })) {
        std::fprintf(stderr, "x11probe: the window did not become full screen and active\n");
        return 1;
    }
    std::printf("ready 0x%lx\n", w);

    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        const bool unmap = std::strncmp(line, "unmap", 5) == 0;
        if (unmap || std::strncmp(line, "destroy", 7) == 0) {
            if (unmap)
                XUnmapWindow(d, w);
            else
                XDestroyWindow(d, w);
            XSync(d, False);
            std::printf("done\n");
            continue;
        }
        const bool on = std::strncmp(line, "on", 2) == 0;
        if (!on && std::strncmp(line, "off", 3) != 0)
            continue;
        if (fake) {
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&full), on ? 1 : 0);
        } else {
            // As EWMH asks of a managed window: a request to the root.
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = state;
            e.xclient.format = 32;
            e.xclient.data.l[0] = on ? 1 : 0; // add or remove
            e.xclient.data.l[1] = long(full);
            e.xclient.data.l[3] = 1; // from an application
            XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        }
        if (!waitFor(d, [&] { return hasFullScreenState(d, w) == on; })) {
            std::fprintf(stderr, "x11probe: full screen did not turn %s\n", on ? "on" : "off");
            return 1;
        }
        std::printf("done\n");
    }
    return 0;
}

// Where a top-level window is, if it is mapped.
bool placeOf(Display* d, Window w, int& x, int& y, int& width, int& height) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return false;
    x = a.x;
    y = a.y;
    width = a.width;
    height = a.height;
    return true;
}

// The first child of the root mapped at this size, or 0.
Window mappedOfSize(Display* d, int width, int height) {
    Window rootRet = 0, parentRet = 0, found = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &rootRet, &parentRet, &children, &n))
        return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        if (placeOf(d, children[i], x, y, w, h) && w == width && h == height)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

int shots(Display* d, const std::string& target, double seconds, const std::string& dir) {
    const Window root = DefaultRootWindow(d);
    XWindowAttributes screen{};
    XGetWindowAttributes(d, root, &screen);
    int wantedW = 0, wantedH = 0;
    const bool bySize =
        target.rfind("0x", 0) != 0 && std::sscanf(target.c_str(), "%dx%d", &wantedW, &wantedH) == 2;
    Window w = bySize ? 0 : std::strtoul(target.c_str(), nullptr, 0);
    const double end = nowMs() + seconds * 1000;
    int count = 0, lastX = 0, lastY = 0;
    bool any = false, seen = false;
    while (nowMs() < end) {
        if (!w)
            w = mappedOfSize(d, wantedW, wantedH);
        int x = 0, y = 0, width = 0, height = 0;
        const bool mapped = w && placeOf(d, w, x, y, width, height);
        if (seen && !mapped)
            break;
        seen = seen || mapped;
        if (!mapped || (any && x == lastX && y == lastY)) {
            usleep(1000);
            continue;
        }
        const int left = std::max(x, 0), top = std::max(y, 0);
        const int right = std::min(x + width, screen.width);
        const int bottom = std::min(y + height, screen.height);
        if (right <= left || bottom <= top) {
            usleep(1000);
            continue;
        }
        XImage* image = XGetImage(d, root, left, top, unsigned(right - left),
                                  unsigned(bottom - top), AllPlanes, ZPixmap);
        int x2 = 0, y2 = 0;
        const bool still = placeOf(d, w, x2, y2, width, height) && x2 == x && y2 == y;
        if (image && still) {
            const std::string path = dir + "/" + std::to_string(count) + "_" + std::to_string(x) +
                                     "_" + std::to_string(y) + ".ppm";
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fprintf(f, "P6\n%d %d\n255\n", image->width, image->height);
                for (int row = 0; row < image->height; ++row)
                    for (int col = 0; col < image->width; ++col) {
                        const unsigned long p = XGetPixel(image, col, row);
                        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                                      static_cast<unsigned char>(p >> 8),
                                                      static_cast<unsigned char>(p)};
                        std::fwrite(rgb, 1, 3, f);
                    }
                std::fclose(f);
                ++count;
                any = true;
                lastX = x;
                lastY = y;
            }
        }
        if (image)
            XDestroyImage(image);
    }
    std::printf("%d\n", count);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x11probe events [--listener X Y W H RRGGBB] | tree | "
                             "owner SELECTION\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x11probe: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string cmd = argv[1];
    if (cmd == "events")
        return events(d, argc, argv);
    if (cmd == "tree") {
        Window root = DefaultRootWindow(d);
        printTree(d, root, 0, 0, 0, 0);
        return 0;
    }
    if (cmd == "fullscreen")
        return fullscreen(d, argc >= 3 && std::strcmp(argv[2], "--fake") == 0);
    if (cmd == "shots" && argc >= 5)
        return shots(d, argv[2], std::atof(argv[3]), argv[4]);
    if (cmd == "owner" && argc >= 3) {
        Atom sel = XInternAtom(d, argv[2], False);
        std::printf("0x%lx\n", XGetSelectionOwner(d, sel));
        return 0;
    }
    std::fprintf(stderr, "x11probe: unknown command %s\n", cmd.c_str());
    return 2;
}
