#include "ui/wayland/WaylandBox.h"

#include "ui/accessibility/AccessibilityBus.h"
#include "ui/paint/BoxPicture.h"
#include "ui/wayland/BoxKeys.h"
#include "ui/wayland/PaintedSurface.h"
#include "ui/wayland/WaylandConnection.h"

#include <layer-shell.h>

namespace ui::wayland {

namespace {

constexpr char const* box_scope = "vigia-pausa-box";

// The compositor gives a box the keyboard only when the user clicks into
// it; before this version of the layer shell a box never has it.
constexpr std::uint32_t keyboard_on_demand_since = 4;

std::uint32_t keyboard_for(WaylandConnection const& connection)
{
    return connection.layer_shell_version() >= keyboard_on_demand_since
        ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
}

// The right and bottom edges lie outside: with left 10 and right() 30, x from 10 to 29 is inside.
bool contains(Rect area, Point point)
{
    return point.x >= area.left && point.x < area.right() && point.y >= area.top && point.y < area.bottom();
}

}

WaylandBox::WaylandBox(BoxRequest const& request, WaylandClient& client, accessibility::AccessibilityBus& accessibility)
    : m_client(client)
    , m_accessibility(accessibility)
    , m_picture(std::make_unique<BoxPicture>(request, client.text, WaylandClient::pixels_per_inch))
{
    LayerRole const role {
        .layer = ZWLR_LAYER_SHELL_V1_LAYER_TOP,
        .anchor = 0,
        .keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE,
        .takes_pointer = true,
        .scope = box_scope,
    };
    m_surface = std::make_unique<PaintedSurface>(m_client, PaintedSurface::Kind::box, role, m_picture->size(), Point {},
        [this](PixelBuffer& pixels, paint::DeviceScale scale) { paint(pixels, scale); });
    m_client.input.add(*this);
    // Pressed by a screen reader, OK answers as a click does; where the
    // box is, the compositor alone knows.
    m_accessible_box = m_accessibility.box_opened(request.caption, request.text, [this] { answer(); });
}

WaylandBox::~WaylandBox()
{
    m_accessibility.box_closed(m_accessible_box);
    m_client.input.remove(*this);
}

wl_surface* WaylandBox::surface() const
{
    return m_surface ? m_surface->surface() : nullptr;
}

bool WaylandBox::on_button() const
{
    return m_pointer_inside && contains(m_picture->ok_button(), m_pointer);
}

void WaylandBox::pointer_moved(Point at)
{
    // The pointer moved within the box (it was not just there when the box
    // appeared under it).
    if (m_pointer_inside && at != m_pointer)
        become_focusable();
    bool const was = on_button();
    m_pointer = at;
    m_pointer_inside = true;
    if (m_pressing && was != on_button())
        m_surface->invalidate();
}

void WaylandBox::pointer_left()
{
    m_pointer_inside = false;
    if (m_pressing)
        m_surface->invalidate();
}

// Asked for at once, some compositors hand the keyboard over as soon as
// the box appears. Asked for as the user moves the pointer in it, the
// request is in force before the first click, which is where compositors
// decide whom the keyboard goes to (those whose focus follows the pointer
// decide as it moves).
void WaylandBox::become_focusable()
{
    if (m_focusable)
        return;
    m_focusable = true;
    m_surface->set_keyboard(keyboard_for(m_client.connection));
}

void WaylandBox::pointer_button(bool pressed)
{
    if (pressed) {
        become_focusable();
        m_pressing = on_button();
        if (m_pressing)
            m_surface->invalidate();
        return;
    }
    bool const clicked = m_pressing && on_button();
    m_pressing = false;
    if (clicked)
        answer();
    else
        m_surface->invalidate();
}

void WaylandBox::key_pressed(xkb_keysym_t symbol)
{
    if (answers_box(symbol))
        answer();
}

void WaylandBox::keyboard_changed(bool has_keyboard)
{
    m_accessibility.box_keyboard(m_accessible_box, has_keyboard);
}

void WaylandBox::answer()
{
    m_answered = true;
    m_accessibility.box_closed(m_accessible_box);
    m_client.input.remove(*this);
    m_surface.reset();
}

void WaylandBox::paint(PixelBuffer& pixels, paint::DeviceScale scale)
{
    m_picture->paint(pixels, scale, m_pressing && on_button());
}

}
