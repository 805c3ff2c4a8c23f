#include "ui/x11/X11Box.h"

#include "ui/accessibility/AccessibilityBus.h"
#include "ui/x11/BoxStack.h"
#include "ui/x11/ManagerHints.h"
#include "ui/x11/PrimaryMonitor.h"
#include "ui/x11/TakenAway.h"
#include "ui/x11/TopLevelWindows.h"
#include "ui/x11/UnaskedFocus.h"
#include "ui/x11/WindowTitle.h"
#include "ui/x11/X11Display.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>

namespace ui::x11 {

namespace {

constexpr long box_events = ExposureMask | StructureNotifyMask | KeyPressMask | FocusChangeMask | ButtonPressMask
    | ButtonReleaseMask | ButtonMotionMask | LeaveWindowMask | EnterWindowMask;

// The keys that answer a box once it has the keyboard.
constexpr std::array<KeySym, 4> answering_keys { XK_Return, XK_KP_Enter, XK_space, XK_Escape };

// The mouse's buttons that press OK (not the wheel's).
constexpr unsigned int last_pressing_button = Button3;

bool contains(Rect area, Point point)
{
    return point.x >= area.left && point.x < area.right() && point.y >= area.top && point.y < area.bottom();
}

}

X11Box::X11Box(BoxRequest const& request, X11Display& x11, PrimaryMonitor const& monitor, BoxStack& boxes,
    TopLevelWindows& windows, accessibility::AccessibilityBus& accessibility)
    : m_x11(x11)
    , m_boxes(boxes)
    , m_windows(windows)
    , m_accessibility(accessibility)
    , m_picture(request, x11.text, monitor.info().pixels_per_inch)
    , m_image(x11)
    , m_first_focus_unasked(manager_may_focus_unasked(x11))
{
    auto const info = monitor.info();
    auto const origin = monitor.origin();
    auto const body = m_picture.body();
    m_at = { origin.x + (info.width - body.width) / 2, origin.y + (info.height - body.height) / 2 };
    // Owned by the window shown last: the strip, or the box before this one.
    if (request.owned_by_application)
        m_owner = m_windows.last();
    m_caption = request.caption;
    create();
    m_boxes.opened(*this);
    m_windows.shown(m_window);
    m_x11.painters.add(this, [this] { paint(); });
    XMapWindow(m_x11.display, m_window);
    // Pressed by a screen reader, OK answers as a click does.
    m_accessible_box = m_accessibility.box_opened(request.caption, request.text, [this] { answer(); });
    m_accessibility.box_placed(m_accessible_box, { m_at.x, m_at.y, body.width, body.height });
}

X11Box::~X11Box()
{
    close();
}

void X11Box::create()
{
    auto* display = m_x11.display;
    auto const body = paint::bounded_picture({ m_picture.body().width, m_picture.body().height });
    auto const at = m_at;
    auto const owner = m_owner;

    XSetWindowAttributes attributes {};
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = box_events;
    m_window = XCreateWindow(display, m_x11.root, at.x, at.y, static_cast<unsigned>(body.width),
        static_cast<unsigned>(body.height), 0, m_x11.depth, InputOutput, m_x11.visual,
        CWBorderPixel | CWBitGravity | CWEventMask, &attributes);

    Atom protocols[] { m_x11.atoms.delete_window };
    XSetWMProtocols(display, m_window, protocols, 1);
    auto class_hint = m_windows.class_hint();
    XSetClassHint(display, m_window, &class_hint);
    // Where it was put, at a size that does not change.
    XSizeHints size {};
    size.flags = USPosition | PPosition | PMinSize | PMaxSize;
    size.x = at.x;
    size.y = at.y;
    size.min_width = size.max_width = body.width;
    size.min_height = size.max_height = body.height;
    XSetWMNormalHints(display, m_window, &size);
    // Owned, but not marked modal for the manager: some give a modal
    // window the keyboard whatever it asks. The program keeps its windows
    // from input itself while a box is open.
    if (owner != None)
        XSetTransientForHint(display, m_window, owner);
    write_manager_hints(m_x11, m_window, { .keep_above = true, .focus_on_map = false, .takes_keyboard = true });
    set_window_title(m_x11, m_window, m_caption);
    m_x11.events.listen(m_window, [this](XEvent const& event) { on_event(event); });
}

void X11Box::make_again()
{
    auto const gone = m_window;
    m_x11.events.forget(gone);
    m_boxes.keyboard_out(gone);
    m_pressing = false;
    // The new window is new to the manager too.
    m_has_focus = false;
    if (!m_reached)
        m_first_focus_unasked = manager_may_focus_unasked(m_x11);
    create();
    m_windows.replaced(gone, m_window);
    m_dirty = true;
    XMapWindow(m_x11.display, m_window);
}

void X11Box::on_event(XEvent const& event)
{
    switch (event.type) {
    case Expose:
        m_dirty = true;
        break;
    case FocusIn:
    case FocusOut:
        // A grab of the keyboard (a window manager's, while it switches
        // windows) leaves the focus where it is.
        if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab)
            break;
        m_has_focus = event.type == FocusIn;
        if (m_has_focus) {
            // A manager that gives every new window the keyboard gives it
            // to the box before the user has seen it: the keys they were
            // typing elsewhere must not answer it. The focus coming back
            // later (the user switching to it) is theirs.
            if (!m_first_focus_unasked)
                m_reached = true;
            m_first_focus_unasked = false;
        }
        keyboard_changed();
        break;
    case KeyPress:
        // A key reaches a box only while it has the keyboard, and answers
        // only once the user has come to it.
        if (m_reached)
            m_boxes.latest()->key_pressed(XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0));
        break;
    case ButtonPress:
        if (event.xbutton.button > last_pressing_button)
            break;
        m_reached = true;
        keyboard_changed();
        if (!m_boxes.is_latest(*this))
            break;
        pointer_at({ event.xbutton.x, event.xbutton.y });
        m_pressing = m_on_button;
        // A press on OK puts the focus on it: where the keyboard follows
        // the pointer, no window is told it has the keyboard, yet keys
        // typed now come to the box.
        if (m_pressing)
            m_boxes.keyboard_in(m_window);
        m_dirty = true;
        break;
    case MotionNotify:
        pointer_at({ event.xmotion.x, event.xmotion.y });
        break;
    case EnterNotify:
    case LeaveNotify:
        pointer_at({ event.xcrossing.x, event.xcrossing.y });
        break;
    case ButtonRelease:
        if (event.xbutton.button > last_pressing_button || !m_pressing)
            break;
        pointer_at({ event.xbutton.x, event.xbutton.y });
        m_pressing = false;
        m_dirty = true;
        if (m_on_button)
            answer();
        break;
    case UnmapNotify:
    case DestroyNotify:
        // Another client took it away; the user has not answered it.
        bring_back(m_x11, m_window, event, [this] { make_again(); });
        break;
    case ClientMessage:
        if (event.xclient.message_type == m_x11.atoms.protocols
            && static_cast<Atom>(event.xclient.data.l[0]) == m_x11.atoms.delete_window && m_boxes.is_latest(*this))
            answer();
        break;
    default:
        break;
    }
}

// The box has the keyboard for the user once they have come to it: the
// focus mark shows then.
void X11Box::keyboard_changed()
{
    if (m_has_focus && m_reached)
        m_boxes.keyboard_in(m_window);
    else if (!m_has_focus)
        m_boxes.keyboard_out(m_window);
    m_accessibility.box_keyboard(m_accessible_box, m_boxes.has_keyboard(m_window));
    m_boxes.latest()->m_dirty = true; // its focus mark
}

void X11Box::key_pressed(KeySym symbol)
{
    if (std::ranges::find(answering_keys, symbol) != answering_keys.end())
        answer();
}

// Window coordinates: the picture's body is the window.
void X11Box::pointer_at(Point at)
{
    auto const body = m_picture.body();
    bool const on = contains(m_picture.ok_button(), { at.x + body.left, at.y + body.top });
    if (on != m_on_button && m_pressing)
        m_dirty = true;
    m_on_button = on;
}

void X11Box::answer()
{
    m_answered = true;
    close();
}

void X11Box::close()
{
    if (m_window == None)
        return;
    m_accessibility.box_closed(m_accessible_box);
    m_boxes.closed(*this, m_window);
    if (auto* latest = m_boxes.latest())
        latest->m_dirty = true; // its focus mark
    m_windows.hidden(m_window);
    m_x11.events.forget(m_window);
    m_x11.painters.remove(this);
    XDestroyWindow(m_x11.display, m_window);
    m_window = None;
}

void X11Box::paint()
{
    if (!m_dirty || m_window == None)
        return;
    m_dirty = false;
    auto const size = m_picture.size();
    auto pixels = m_image.pixels(size);
    m_picture.paint(pixels, 1, m_pressing && m_on_button, m_boxes.shows_focus_mark(*this));
    auto const body = m_picture.body();
    m_image.put(m_window, body, { -body.left, -body.top });
}

}
