#include "ui/x11/PrimaryMonitor.h"

#include "ui/x11/X11Display.h"

#include <X11/extensions/Xrandr.h>

#include <cmath>

namespace ui::x11 {

namespace {

constexpr double millimetres_per_inch = 25.4;
// Where the display tells nothing of its size: the usual desktop setting.
constexpr int fallback_pixels_per_inch = 96;
// The primary output needs RandR 1.3.
constexpr int randr_major_needed = 1;
constexpr int randr_minor_needed = 3;

struct Monitor {
    Rect bounds {};
    int width_mm { 0 };
};

Monitor whole_screen(Display* display, int screen)
{
    return { { 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen) }, DisplayWidthMM(display, screen) };
}

// The primary output's place and physical width; none when no output is
// marked primary or it is switched off.
bool primary_output(Display* display, Window root, Monitor& monitor)
{
    auto const primary = XRRGetOutputPrimary(display, root);
    if (primary == None)
        return false;
    auto* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return false;
    bool found = false;
    if (auto* output = XRRGetOutputInfo(display, resources, primary)) {
        if (output->connection == RR_Connected && output->crtc != None) {
            if (auto* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                monitor.bounds = { crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height) };
                bool const turned = crtc->rotation & (RR_Rotate_90 | RR_Rotate_270);
                monitor.width_mm = static_cast<int>(turned ? output->mm_height : output->mm_width);
                found = monitor.bounds.width > 0 && monitor.bounds.height > 0;
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return found;
}

// The resolution a screen's claimed physical width gives it; none when it
// claims no width, or one no screen has (a server's made-up size, one
// millimetre across): the claim then tells nothing.
int claimed_resolution(Monitor const& physical)
{
    if (physical.width_mm <= 0)
        return 0;
    auto const resolution = std::lround(physical.bounds.width * millimetres_per_inch / physical.width_mm);
    return resolution >= lowest_pixels_per_inch && resolution <= highest_pixels_per_inch ? static_cast<int>(resolution) : 0;
}

}

PrimaryMonitor::PrimaryMonitor(X11Display& x11, std::optional<double> desktop_resolution)
    : m_x11(x11)
    , m_desktop_resolution(desktop_resolution ? static_cast<int>(std::lround(*desktop_resolution)) : 0)
{
    auto* display = x11.display;
    auto const root = x11.root;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    m_randr = XRRQueryExtension(display, &m_randr_event_base, &error_base)
        && XRRQueryVersion(display, &major, &minor)
        && (major > randr_major_needed || (major == randr_major_needed && minor >= randr_minor_needed));
    if (m_randr) {
        XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    } else {
        // Without RandR the root window's size changes are all there is;
        // keep whatever else this client already listens to there.
        XWindowAttributes attributes {};
        XGetWindowAttributes(display, root, &attributes);
        XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
    }
    x11.events.listen_to_root([this](XEvent const& event) { on_event(event); });
    refresh();
}

void PrimaryMonitor::on_event(XEvent const& event)
{
    if (m_randr) {
        if (event.type == m_randr_event_base + RRScreenChangeNotify) {
            XRRUpdateConfiguration(const_cast<XEvent*>(&event));
            refresh();
        } else if (event.type == m_randr_event_base + RRNotify) {
            refresh();
        }
    } else if (event.type == ConfigureNotify && event.xconfigure.window == m_x11.root) {
        refresh();
    }
}

void PrimaryMonitor::refresh()
{
    auto* display = m_x11.display;
    auto const root = m_x11.root;
    Monitor monitor = whole_screen(display, m_x11.screen);
    if (m_randr) {
        Monitor primary;
        if (primary_output(display, root, primary))
            monitor = primary;
    }
    if (m_pixels_per_inch == 0) {
        // An output that does not tell its size leaves the X screen's.
        auto const physical = monitor.width_mm > 0 ? monitor : whole_screen(display, m_x11.screen);
        m_pixels_per_inch = m_desktop_resolution;
        if (m_pixels_per_inch == 0)
            m_pixels_per_inch = claimed_resolution(physical);
        if (m_pixels_per_inch == 0)
            m_pixels_per_inch = fallback_pixels_per_inch;
    }
    m_origin = { monitor.bounds.left, monitor.bounds.top };
    m_info = { monitor.bounds.width, monitor.bounds.height, m_pixels_per_inch };
}

}
