// Destroys a window of another client, as a misbehaving client may: the
// window's owner learns of it only when its next request about the window
// is refused.
// Usage: destroy_window WINDOW-ID (decimal or 0x hexadecimal)

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    auto const window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    auto* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
