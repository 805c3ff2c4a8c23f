// Leaves the root window as a window manager that has ended leaves it: its
// _NET_SUPPORTING_WM_CHECK names the manager's check window, which no
// longer exists. Usage: leave_stale_wm_check

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

int main(int, char** argv)
{
    auto* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    auto const root = DefaultRootWindow(display);
    auto const check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    auto const property = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto const value = static_cast<long>(check);
    XChangeProperty(display, root, property, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char const*>(&value), 1);
    XChangeProperty(display, check, property, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char const*>(&value), 1);
    XDestroyWindow(display, check);
    XSync(display, False);
    XCloseDisplay(display);
}
