#include "ui/x11/X11Backend.h"

#include "ui/accessibility/AccessibilityBus.h"
#include "ui/paint/TextRenderer.h"
#include "ui/posix/MonotonicClock.h"
#include "ui/posix/ProgramName.h"
#include "ui/posix/TerminationSignals.h"
#include "ui/x11/BoxStack.h"
#include "ui/x11/DisplayConnection.h"
#include "ui/x11/FontResources.h"
#include "ui/x11/PrimaryMonitor.h"
#include "ui/x11/TopLevelWindows.h"
#include "ui/x11/X11Box.h"
#include "ui/x11/X11Display.h"
#include "ui/x11/X11Window.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <poll.h>

namespace ui::x11 {

namespace {

// The painter's pixels are 0xAARRGGBB words: a TrueColor visual of 24 or
// 32 bits with its channels in those places shows them as they are.
constexpr unsigned long red_mask = 0xff0000;
constexpr unsigned long green_mask = 0x00ff00;
constexpr unsigned long blue_mask = 0x0000ff;

bool shows_painter_pixels(Display* display)
{
    int const screen = DefaultScreen(display);
    auto const* visual = DefaultVisual(display, screen);
    int const depth = DefaultDepth(display, screen);
    return visual->c_class == TrueColor && (depth == 24 || depth == 32) && visual->red_mask == red_mask
        && visual->green_mask == green_mask && visual->blue_mask == blue_mask;
}

}

std::unique_ptr<X11Backend> X11Backend::open()
{
    auto* display = connect_display();
    if (!display)
        return nullptr;
    if (!shows_painter_pixels(display)) {
        int const screen = DefaultScreen(display);
        std::fprintf(stderr, "%s: the display's colours (%d bits a pixel) are not ones the program can draw in: it needs 24- or 32-bit true colour\n",
            posix::program_name, DefaultDepth(display, screen));
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11Backend>(new X11Backend(display));
}

X11Backend::X11Backend(Display* display)
    : m_font_settings(font_resources(display))
    , m_text(std::make_unique<paint::TextRenderer>(m_font_settings))
    , m_x11(std::make_unique<X11Display>(display, *m_text))
    , m_monitor(std::make_unique<PrimaryMonitor>(*m_x11, m_font_settings.dots_per_inch))
    , m_boxes(std::make_unique<BoxStack>())
    , m_windows(std::make_unique<TopLevelWindows>())
    , m_signals(std::make_unique<posix::TerminationSignals>([this] {
        m_close_requested = true;
        deliver_close_request();
    }))
    , m_accessibility(std::make_unique<accessibility::AccessibilityBus>())
{
}

X11Backend::~X11Backend() = default;

std::int64_t X11Backend::now_ms()
{
    return posix::monotonic_ms();
}

void X11Backend::handle_queued()
{
    auto* display = m_x11->display;
    while (XEventsQueued(display, QueuedAlready) > 0) {
        XEvent event {};
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        m_x11->events.dispatch(event);
    }
}

void X11Backend::wait(std::int64_t deadline_ms)
{
    deliver_close_request();
    auto* display = m_x11->display;
    auto const remaining = deadline_ms - now_ms();
    // A wait that has just slept to its deadline has just looked at the
    // display and the signals: the timer that woke it comes next, without
    // another look (and a system call or two) in between.
    bool const looked_just_now = m_slept_to_deadline && XQLength(display) == 0;
    m_slept_to_deadline = false;
    if (remaining <= 0 && looked_just_now)
        return;

    handle_queued();
    m_x11->painters.paint_all();
    flush();
    if (XQLength(display) > 0)
        return; // painting or a handler read more: handled on the next turn

    // The faces painted so far are chosen: fontconfig is not needed asleep.
    m_text->release_font_configuration();
    pollfd watched[] {
        { ConnectionNumber(display), POLLIN, 0 },
        { m_signals->fd(), POLLIN, 0 }, // a negative fd is left out by poll()
        {},
    };
    auto timeout = static_cast<int>(std::clamp<std::int64_t>(remaining, 0, INT_MAX));
    m_accessibility->before_sleep(watched[2], timeout);
    int const ready = poll(watched, std::size(watched), timeout);
    m_accessibility->after_sleep(watched[2]);
    if (ready > 0 && watched[0].revents) {
        // Reads what came; a connection that has ended calls the lost
        // display's handler, which ends the program.
        XEventsQueued(display, QueuedAfterReading);
        handle_queued();
        m_x11->painters.paint_all();
        flush();
    }
    if (ready > 0 && (watched[1].revents & POLLIN))
        m_signals->readable();
    m_slept_to_deadline = remaining > 0 && now_ms() >= deadline_ms;
}

ScreenInfo X11Backend::screen()
{
    return m_monitor->info();
}

Extent X11Backend::measure(Font const& font, std::string_view text)
{
    return m_text->measure(font, text);
}

std::unique_ptr<NativeWindow> X11Backend::create_window(WindowRequest const& request)
{
    return std::make_unique<X11Window>(request, *m_x11, *m_monitor, *m_windows);
}

std::unique_ptr<NativeBox> X11Backend::open_box(BoxRequest const& request)
{
    return std::make_unique<X11Box>(request, *m_x11, *m_monitor, *m_boxes, *m_windows, *m_accessibility);
}

// Sends the requests made since the last flush, and reads what has come
// (Xlib's flush reads the connection too, events that came with a reply
// among it). With no request made since, there is nothing to send, and
// nothing can have come but through the connection, which poll() watches:
// the read, a system call, is left out.
void X11Backend::flush()
{
    auto* display = m_x11->display;
    auto const next = XNextRequest(display);
    if (next == m_flushed_before)
        return;
    XFlush(display);
    m_flushed_before = next;
}

// A signal that came before the class library listened waits for it.
void X11Backend::deliver_close_request()
{
    if (!m_close_requested || !on_close_request)
        return;
    m_close_requested = false;
    on_close_request();
}

}
