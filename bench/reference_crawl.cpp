// The yardstick for the desktop benchmark: the least a program can do to
// crawl a 262 x 21 window round the screen's edges, 10 pixels every 100 ms,
// on bare Xlib. It sleeps in poll() until the next step's deadline or the
// display, keeps its place from the server's ConfigureNotify (no request
// that waits for a reply), and counts its deadlines from the start, so late
// steps do not push the later ones back. It turns at the same margins as
// the strip. It runs until it is killed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

constexpr unsigned window_width = 262;
constexpr unsigned window_height = 21;
constexpr int step_pixels = 10;
constexpr std::int64_t step_period_ns = 100'000'000;
constexpr int right_margin = 270;
constexpr int bottom_margin = 44;
constexpr unsigned long background = 0xf0f0f0; // a light grey, as the strip's
constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;
constexpr std::int64_t nanoseconds_per_millisecond = 1'000'000;

std::int64_t now_ns()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * nanoseconds_per_second + now.tv_nsec;
}

enum class Leg { right, down, left, up };

struct Crawl {
    int x { 0 };
    int y { 0 };
    Leg leg { Leg::right };

    // One step clockwise, turning at the margins.
    void step(int screen_width, int screen_height)
    {
        if (leg == Leg::right && x >= screen_width - right_margin)
            leg = Leg::down;
        if (leg == Leg::down && y >= screen_height - bottom_margin)
            leg = Leg::left;
        if (leg == Leg::left && x <= 0)
            leg = Leg::up;
        if (leg == Leg::up && y <= 0)
            leg = Leg::right;
        switch (leg) {
        case Leg::right: x += step_pixels; break;
        case Leg::down: y += step_pixels; break;
        case Leg::left: x -= step_pixels; break;
        case Leg::up: y -= step_pixels; break;
        }
    }
};

}

int main()
{
    auto* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "reference_crawl: cannot open the display\n");
        return 1;
    }
    auto const screen = DefaultScreen(display);
    auto const screen_width = DisplayWidth(display, screen);
    auto const screen_height = DisplayHeight(display, screen);
    auto const window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, window_width, window_height, 0, 0, background);
    XStoreName(display, window, "reference-crawl");
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);

    Crawl crawl;
    pollfd connection { ConnectionNumber(display), POLLIN, 0 };
    auto deadline = now_ns() + step_period_ns;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == window) {
                crawl.x = event.xconfigure.x;
                crawl.y = event.xconfigure.y;
            }
        }
        auto const remaining = deadline - now_ns();
        if (remaining > 0) {
            // Rounded up: waking a little early would only mean sleeping again.
            auto const timeout = static_cast<int>((remaining + nanoseconds_per_millisecond - 1) / nanoseconds_per_millisecond);
            poll(&connection, 1, timeout);
            continue;
        }
        crawl.step(screen_width, screen_height);
        XMoveWindow(display, window, crawl.x, crawl.y);
        XFlush(display);
        deadline += step_period_ns;
    }
}
