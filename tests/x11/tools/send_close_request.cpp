// Asks a window to close the way a window manager does: a WM_DELETE_WINDOW
// message of the WM_PROTOCOLS kind, sent to the window itself. The atom is
// only looked up, never made: a client that takes the request has made it,
// and one that only looks it up too (sway's X11 backend, whose outputs are
// windows: closing one unplugs that output) knows it as None on a server
// where nobody made it, as the message then says.
// Usage: send_close_request WINDOW-ID (decimal or 0x hexadecimal)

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
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", True));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
