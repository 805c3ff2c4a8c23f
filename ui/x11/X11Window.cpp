#include "ui/x11/X11Window.h"

#include "ui/paint/BufferCanvas.h"
#include "ui/x11/ManagerHints.h"
#include "ui/x11/PrimaryMonitor.h"
#include "ui/x11/TakenAway.h"
#include "ui/x11/TopLevelWindows.h"
#include "ui/x11/WindowOrigin.h"
#include "ui/x11/WindowTitle.h"
#include "ui/x11/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <unistd.h>

namespace ui::x11 {

namespace {

constexpr long window_events = ExposureMask | StructureNotifyMask;

// The Motif hints: which of the manager's functions the window offers (all
// but resizing and maximising) and which decorations it wants (none: no
// frame, no title bar).
namespace motif {
constexpr long flag_functions = 1 << 0;
constexpr long flag_decorations = 1 << 1;
constexpr long function_all_but = 1 << 0; // the functions listed are the ones left out
constexpr long function_resize = 1 << 1;
constexpr long function_maximize = 1 << 4;
constexpr int fields = 5; // flags, functions, decorations, input mode, status
}

constexpr unsigned long opaque_alpha = 0xff000000;

// _NET_WM_ICON: width, height, then the rows of 0xAARRGGBB pixels, each a
// 32-bit value in a long, as Xlib hands properties of format 32 over.
std::vector<unsigned long> icon_words(Icon const* icon)
{
    if (!icon)
        return {};
    auto const& picture = icon->picture;
    auto const count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < count)
        return {};
    std::vector<unsigned long> words;
    words.reserve(count + 2);
    words.push_back(static_cast<unsigned long>(picture.width));
    words.push_back(static_cast<unsigned long>(picture.height));
    for (std::size_t i = 0; i < count; ++i) {
        bool const opaque = i < icon->opaque.size() ? icon->opaque[i] : true;
        auto const& pixel = picture.pixels[i];
        words.push_back(opaque ? opaque_alpha | paint::opaque_pixel(pixel) : 0);
    }
    return words;
}

Rect united(Rect a, Rect b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    auto const left = std::min(a.left, b.left);
    auto const top = std::min(a.top, b.top);
    return { left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top };
}

}

X11Window::X11Window(WindowRequest const& request, X11Display& x11, PrimaryMonitor const& monitor, TopLevelWindows& windows)
    : m_x11(x11)
    , m_windows(windows)
    , m_monitor(monitor)
    , m_background(request.background)
    , m_title(request.title)
    , m_class_name(request.class_name)
    , m_icon(icon_words(request.icon))
    , m_size(paint::bounded_picture({ request.bounds.width, request.bounds.height }))
    , m_placement(x11.display, x11.root,
          { request.bounds.left + monitor.origin().x, request.bounds.top + monitor.origin().y })
    , m_image(x11)
{
}

X11Window::~X11Window()
{
    hide();
}

Point X11Window::position() const
{
    auto const origin = m_monitor.origin();
    auto const place = m_placement.place();
    return { place.x - origin.x, place.y - origin.y };
}

void X11Window::move(Point to)
{
    auto const origin = m_monitor.origin();
    m_placement.move({ to.x + origin.x, to.y + origin.y });
}

void X11Window::resize(Extent asked)
{
    auto const size = paint::bounded_picture(asked);
    if (size == m_size)
        return;
    m_size = size;
    if (m_window == None)
        return;
    write_size_hints();
    XResizeWindow(m_x11.display, m_window, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    invalidate({ 0, 0, size.width, size.height });
}

void X11Window::show()
{
    if (m_window != None)
        return;
    create();
    XMapWindow(m_x11.display, m_window);
}

void X11Window::hide()
{
    if (m_window == None)
        return;
    auto const window = m_window;
    drop();
    XDestroyWindow(m_x11.display, window);
}

void X11Window::drop()
{
    m_x11.events.forget(m_window);
    m_x11.painters.remove(this);
    m_windows.hidden(m_window);
    m_placement.detach();
    m_window = None;
    m_damage = {};
}

void X11Window::set_enabled(bool enabled)
{
    m_enabled = enabled;
}

void X11Window::invalidate(Rect area)
{
    if (m_window != None)
        m_damage = united(m_damage, paint::intersection(area, { 0, 0, m_size.width, m_size.height }));
}

void X11Window::create()
{
    auto* display = m_x11.display;
    auto const& atoms = m_x11.atoms;
    auto const place = m_placement.place();
    XSetWindowAttributes attributes {};
    attributes.background_pixel = paint::opaque_pixel(m_background);
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = window_events;
    m_window = XCreateWindow(display, m_x11.root, place.x, place.y, static_cast<unsigned>(m_size.width),
        static_cast<unsigned>(m_size.height), 0, m_x11.depth, InputOutput, m_x11.visual,
        CWBackPixel | CWBorderPixel | CWBitGravity | CWEventMask, &attributes);

    m_windows.name_kind(m_class_name);
    auto class_hint = m_windows.class_hint();
    XSetClassHint(display, m_window, &class_hint);
    set_window_origin(display, m_window);
    Atom protocols[] { atoms.delete_window };
    XSetWMProtocols(display, m_window, protocols, 1);
    long const no_frame[motif::fields] { motif::flag_functions | motif::flag_decorations,
        motif::function_all_but | motif::function_resize | motif::function_maximize, 0, 0, 0 };
    XChangeProperty(display, m_window, atoms.motif_hints, atoms.motif_hints, 32, PropModeReplace,
        reinterpret_cast<unsigned char const*>(no_frame), motif::fields);
    if (!m_icon.empty()) {
        XChangeProperty(display, m_window, atoms.icon, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<unsigned char const*>(m_icon.data()), static_cast<int>(m_icon.size()));
    }
    long const pid = ::getpid();
    XChangeProperty(display, m_window, atoms.pid, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<unsigned char const*>(&pid), 1);
    set_window_title(m_x11, m_window, m_title);
    write_size_hints();
    // The strip has no use for the keyboard: it never takes it from the
    // window the user types in, not even when it first appears.
    write_manager_hints(m_x11, m_window, { .keep_above = false, .focus_on_map = false, .takes_keyboard = false });

    m_placement.attach(m_window);
    m_windows.shown(m_window);
    m_x11.events.listen(m_window, [this](XEvent const& event) { on_event(event); });
    m_x11.painters.add(this, [this] { paint(); });
}

// Exactly where it was put, at a size that does not change (but by the
// program's own resizing).
void X11Window::write_size_hints()
{
    auto const place = m_placement.place();
    XSizeHints size {};
    size.flags = USPosition | PMinSize | PMaxSize | PWinGravity;
    size.x = place.x;
    size.y = place.y;
    size.min_width = size.max_width = m_size.width;
    size.min_height = size.max_height = m_size.height;
    size.win_gravity = StaticGravity;
    XSetWMNormalHints(m_x11.display, m_window, &size);
}

void X11Window::on_event(XEvent const& event)
{
    switch (event.type) {
    case Expose:
        invalidate({ event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height });
        break;
    case ConfigureNotify:
    case ReparentNotify:
        m_placement.take(event);
        break;
    case UnmapNotify:
    case DestroyNotify:
        // Another client took it away; made again, it is where it was.
        bring_back(m_x11, m_window, event, [this] {
            drop();
            show();
        });
        break;
    case ClientMessage:
        // The window manager's close request (the task bar's Close);
        // while a box is open the program's windows take no requests.
        if (event.xclient.message_type == m_x11.atoms.protocols
            && static_cast<Atom>(event.xclient.data.l[0]) == m_x11.atoms.delete_window && m_enabled && on_close_request)
            on_close_request();
        break;
    default:
        break;
    }
}

void X11Window::paint()
{
    if (m_damage.empty() || m_window == None)
        return;
    auto const pixels = m_image.pixels(m_size);
    // The damaged part alone: the rest of the picture is kept from the
    // paints before (a new size damages the whole window).
    paint::BufferCanvas canvas(pixels, 1, m_x11.text, m_damage);
    if (on_paint)
        on_paint(canvas, m_damage);
    else
        canvas.fill(m_damage, m_background);
    m_image.put(m_window, m_damage);
    m_damage = {};
}

}
