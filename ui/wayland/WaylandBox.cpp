#include "ui/wayland/WaylandBox.h"

#include "ui/wayland/PaintedSurface.h"
#include "ui/wayland/WaylandConnection.h"

#include <layer-shell.h>

#include <algorithm>
#include <array>
#include <linux/input-event-codes.h>

namespace ui::wayland {

namespace {

constexpr char const* box_scope = "vigia-pausa-box";

// The keys that answer a box once it has the keyboard.
constexpr std::array<std::uint32_t, 4> answering_keys { KEY_ENTER, KEY_KPENTER, KEY_SPACE, KEY_ESC };

// The compositor gives a box the keyboard only when the user clicks into
// it; before this version of the layer shell a box never has it.
constexpr std::uint32_t keyboard_on_demand_since = 4;

// Until the box's picture is drawn: its size and its button.
constexpr Extent plain_box_size { 320, 120 };
constexpr Rect plain_ok_button { 120, 82, 80, 26 };
constexpr std::uint32_t plain_box_face = 0xfff0f0f0u;
constexpr std::uint32_t plain_button_face = 0xffd0d0d0u;
constexpr std::uint32_t plain_button_pressed = 0xffa0a0a0u;

std::uint32_t keyboard_for(WaylandConnection const& connection)
{
    return connection.layer_shell_version() >= keyboard_on_demand_since
        ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
}

bool contains(Rect area, Point point)
{
    return point.x >= area.left && point.x < area.right() && point.y >= area.top && point.y < area.bottom();
}

}

WaylandBox::WaylandBox(BoxRequest const& request, Session& session)
    : m_session(session)
    , m_request(request)
    , m_size(plain_box_size)
    , m_ok_button(plain_ok_button)
{
    LayerRole const role {
        .layer = ZWLR_LAYER_SHELL_V1_LAYER_TOP,
        .anchor = 0,
        .keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE,
        .takes_pointer = true,
        .scope = box_scope,
    };
    m_surface = std::make_unique<PaintedSurface>(m_session, PaintedSurface::Kind::box, role, m_size, Point {},
        [this](ShmPixels const& pixels, int scale) { paint(pixels, scale); });
    m_session.input.add(*this);
}

WaylandBox::~WaylandBox()
{
    m_session.input.remove(*this);
}

wl_surface* WaylandBox::surface() const
{
    return m_surface ? m_surface->surface() : nullptr;
}

bool WaylandBox::on_button() const
{
    return m_pointer_inside && contains(m_ok_button, m_pointer);
}

void WaylandBox::pointer_moved(Point at)
{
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

void WaylandBox::pointer_button(bool pressed)
{
    if (pressed && !m_clicked_into) {
        // Asked for at once, some compositors hand the keyboard over as
        // soon as the box appears; it waits for the user's first click.
        m_clicked_into = true;
        m_surface->set_keyboard(keyboard_for(m_session.connection));
    }
    if (pressed) {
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

void WaylandBox::key_pressed(std::uint32_t code)
{
    if (std::ranges::find(answering_keys, code) != answering_keys.end())
        answer();
}

void WaylandBox::answer()
{
    m_answered = true;
    m_session.input.remove(*this);
    m_surface.reset();
}

void WaylandBox::paint(ShmPixels const& pixels, int scale)
{
    bool const pressed = m_pressing && on_button();
    Rect const button { m_ok_button.left * scale, m_ok_button.top * scale, m_ok_button.width * scale, m_ok_button.height * scale };
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            bool const in_button = contains(button, { x, y });
            pixels.pixels[y * pixels.stride + x] = in_button ? (pressed ? plain_button_pressed : plain_button_face) : plain_box_face;
        }
    }
}

}
