#include "ui/wayland/PaintedSurface.h"

#include "ui/posix/MonotonicClock.h"
#include "ui/wayland/SeatInput.h"
#include "ui/wayland/WaylandConnection.h"

#include <layer-shell.h>

namespace ui::wayland {

namespace {
// Below ordinary windows, above the desktop's background.
constexpr std::uint32_t lowered_layer = ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
// While there is no memory to draw into: how often it tries again, and
// how long before it gives up.
constexpr std::int64_t draw_again_ms = 250;
constexpr std::int64_t short_of_memory_longest_ms = 5000;
}

PaintedSurface::PaintedSurface(WaylandClient& client, Kind kind, LayerRole role, Extent size, Point margin, Paint paint)
    : m_client(client)
    , m_kind(kind)
    , m_role(role)
    , m_layer(client.connection, role, size, margin, kind == Kind::window ? client.window_output() : 0)
    , m_buffers(client.connection.shm())
    , m_paint(std::move(paint))
    , m_size(size)
    , m_margin(margin)
    , m_margin_sent(margin)
{
    m_layer.on_output = [this] { entered_output(); };
    m_client.add(*this);
    if (kind == Kind::box)
        m_client.add_box(*this);
    else
        m_client.add_window(*this);
}

PaintedSurface::~PaintedSurface()
{
    m_client.remove_painted(*this);
    m_client.remove(*this);
}

void PaintedSurface::resize(Extent size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_layer.set_size(size);
    m_dirty = true;
}

void PaintedSurface::set_keyboard(std::uint32_t interactivity)
{
    m_layer.set_keyboard(interactivity);
    m_changed = true;
}

void PaintedSurface::set_lowered(bool lowered)
{
    if (lowered == m_lowered)
        return;
    m_lowered = lowered;
    m_layer.set_layer(lowered ? lowered_layer : m_role.layer);
    m_changed = true;
}

void PaintedSurface::set_hidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    if (hidden)
        m_layer.unmake();
    else
        m_remake = true;
}

std::uint32_t PaintedSurface::home_output() const
{
    return m_kind == Kind::window ? m_client.window_output() : 0;
}

// Drawn again when its scale is another there; a window's output is the
// windows' output.
void PaintedSurface::entered_output()
{
    if (m_layer.scale() != m_drawn_scale)
        m_dirty = true;
    if (m_kind == Kind::window && m_layer.output())
        m_client.window_entered(m_layer.output());
}

void PaintedSurface::output_described(std::uint32_t output)
{
    if (output == m_layer.output() || !m_layer.output())
        m_dirty = true;
}

// Made again where it belongs (the compositor may not close it).
void PaintedSurface::output_removed(std::uint32_t output)
{
    if (output == m_layer.output())
        m_remake = true;
}

std::optional<std::int64_t> PaintedSurface::wake_at() const
{
    if (m_hidden)
        return std::nullopt;
    auto at = m_layer.remake_at();
    if (m_short_of_memory_since && (!at || m_draw_again_at < *at))
        at = m_draw_again_at;
    return at;
}

void PaintedSurface::update()
{
    if (m_hidden)
        return;
    auto const now = posix::monotonic_ms();
    if (m_layer.closed() || m_remake) {
        // With no output left, it waits for one to come.
        if (!m_client.connection.first_output())
            return;
        // Closed again soon after it came: it waits its turn.
        if (auto const at = m_layer.remake_at(); at && *at > now)
            return;
        if (m_layer.closed() && m_kind == Kind::window)
            m_client.window_closed(m_layer.output());
        m_layer.set_margin(m_margin);
        m_margin_sent = m_margin;
        m_layer.remake(home_output());
        m_remake = false;
        m_dirty = true;
        return; // drawn once the compositor has configured it
    }
    if (!m_layer.configured())
        return;
    // A window holds its place while the user deals with a box (the
    // pointer over it, or the keyboard in it): some compositors take the
    // keyboard from a box that asked for it on demand whenever another
    // layer surface's placement changes.
    if (m_margin != m_margin_sent && !(m_kind == Kind::window && m_client.input.target_in_use())) {
        m_layer.set_margin(m_margin);
        m_margin_sent = m_margin;
        m_changed = true;
    }
    // A surface made again is shown only once it has a buffer.
    bool const waits_for_memory = m_short_of_memory_since && now < m_draw_again_at;
    if ((m_dirty || !m_layer.has_buffer()) && !waits_for_memory)
        draw(now);
    if (m_changed)
        m_layer.commit();
    m_changed = false;
}

void PaintedSurface::draw(std::int64_t now)
{
    auto const scale = m_layer.scale();
    auto* buffer = m_buffers.free_buffer(m_layer.buffer_size(m_size));
    if (!buffer && m_buffers.error()) {
        if (!m_short_of_memory_since)
            m_short_of_memory_since = now;
        if (now - *m_short_of_memory_since >= short_of_memory_longest_ms)
            throw NoMemoryToDraw(m_buffers.error());
        m_draw_again_at = now + draw_again_ms;
        return;
    }
    m_short_of_memory_since.reset();
    m_dirty = false;
    if (!buffer)
        return; // nothing to draw at an empty size
    auto pixels = ShmBuffers::pixels(*buffer);
    m_paint(pixels, scale);
    m_layer.attach(ShmBuffers::proxy(*buffer), m_size);
    ShmBuffers::hand_over(*buffer);
    m_drawn_scale = scale;
    m_changed = true;
}

}
