// Loaded with LD_PRELOAD: the first window a program asks the X server for
// fails as when memory runs out (std::bad_alloc); every later one is made as
// usual. For the program that is its main window, during start-up.

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <new>

extern "C" Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned width, unsigned height,
    unsigned border_width, int depth, unsigned window_class, Visual* visual, unsigned long value_mask,
    XSetWindowAttributes* attributes)
{
    static bool failed_once = false;
    if (!failed_once) {
        failed_once = true;
        throw std::bad_alloc();
    }
    using Create = Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, int, unsigned, Visual*,
        unsigned long, XSetWindowAttributes*);
    static auto const create = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "XCreateWindow"));
    return create(display, parent, x, y, width, height, border_width, depth, window_class, visual, value_mask, attributes);
}
