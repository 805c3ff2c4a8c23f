#include "ui/wayland/WaylandBackend.h"

#include "ui/accessibility/AccessibilityBus.h"
#include "ui/posix/ProgramName.h"
#include "ui/posix/MonotonicClock.h"
#include "ui/posix/TerminationSignals.h"
#include "ui/wayland/FreeArea.h"
#include "ui/wayland/GuardedListener.h"
#include "ui/wayland/PointerCursor.h"
#include "ui/wayland/SeatInput.h"
#include "ui/wayland/ShmBuffers.h"
#include "ui/paint/TextRenderer.h"
#include "ui/wayland/WaylandBox.h"
#include "ui/wayland/WaylandClient.h"
#include "ui/wayland/WaylandConnection.h"
#include "ui/wayland/WaylandWindow.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace ui::wayland {

namespace {
// How near a deadline keeps the compositor's events waiting for it; input
// (a click on a box) waits at most this long.
constexpr std::int64_t events_wait_for_deadline_ms = 100;
// The process's exit code when the program cannot draw what it must show.
constexpr int exit_code_cannot_draw = 1;
}

WaylandBackend::WaylandBackend(std::unique_ptr<WaylandConnection> connection)
    : m_connection(std::move(connection))
    , m_input(std::make_unique<SeatInput>(m_connection->bind_seat()))
    , m_cursor(std::make_unique<PointerCursor>(*m_connection))
    , m_text(std::make_unique<TextRenderer>())
    , m_client(std::make_unique<WaylandClient>(*m_connection, *m_input, *m_text))
    , m_free_area(std::make_unique<FreeArea>(*m_client))
    , m_signals(std::make_unique<posix::TerminationSignals>([this] {
        m_close_requested = true;
        deliver_close_request();
    }))
    , m_accessibility(std::make_unique<accessibility::AccessibilityBus>())
{
    m_connection->on_output_described = [this](std::uint32_t output) { m_client->output_described(output); };
    m_connection->on_output_removed = [this](std::uint32_t output) { m_client->output_removed(output); };
    m_connection->on_seat_changed = [this] { m_input->set_seat(m_connection->bind_seat()); };
    m_input->on_pointer_entered = [this](wl_pointer* pointer, std::uint32_t serial, wl_surface* surface) {
        m_cursor->show(pointer, serial, m_client->scale_of(surface));
    };
    // The free area's first size, before the program asks for it.
    if (wl_display_roundtrip(m_connection->display()) < 0)
        connection_lost();
    rethrow_kept();
}

WaylandBackend::~WaylandBackend()
{
    m_connection->on_output_described = nullptr;
    m_connection->on_output_removed = nullptr;
    m_connection->on_seat_changed = nullptr;
}

std::int64_t WaylandBackend::now_ms()
{
    return posix::monotonic_ms();
}

void WaylandBackend::wait(std::int64_t deadline_ms)
{
    deliver_close_request();
    auto* display = m_connection->display();
    try {
        m_client->update_all();
    } catch (NoMemoryToDraw const& failure) {
        cannot_draw(failure);
    }
    // A surface waiting to be made or drawn again wakes the loop in time.
    if (auto const wake = m_client->wake_at())
        deadline_ms = std::min(deadline_ms, *wake);

    // Events already read are handled first, without sleeping.
    if (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0)
            connection_lost();
        rethrow_kept();
        return;
    }
    short display_events = POLLIN;
    bool const behind = wl_display_flush(display) < 0;
    if (behind && errno != EAGAIN) {
        wl_display_cancel_read(display);
        connection_lost();
    }
    // The rest goes once the compositor reads; nothing more is sent until then.
    m_client->set_behind(behind);
    if (behind)
        display_events |= POLLOUT;

    // The faces drawn so far are chosen: fontconfig is not needed asleep.
    m_text->release_font_configuration();
    auto const remaining = std::clamp<std::int64_t>(deadline_ms - now_ms(), 0, INT_MAX);
    // Once every surface is settled, the compositor's events before a near
    // deadline wait in the socket (its going away still wakes the loop):
    // read when the deadline comes, a step and the compositor's answer to
    // the one before make one wake-up.
    bool const events_wake = behind || remaining > events_wait_for_deadline_ms || !m_client->settled();
    pollfd watched[] {
        { wl_display_get_fd(display), events_wake ? display_events : short { 0 }, 0 },
        { m_signals->fd(), POLLIN, 0 }, // a negative fd is left out by poll()
        {},
    };
    auto timeout = static_cast<int>(remaining);
    m_accessibility->before_sleep(watched[2], timeout);
    int ready = poll(watched, std::size(watched), timeout);
    m_accessibility->after_sleep(watched[2]);
    if (!events_wake) {
        pollfd came { watched[0].fd, POLLIN, 0 };
        if (poll(&came, 1, 0) > 0)
            watched[0].revents |= came.revents;
        ready = std::max(ready, 0) + (came.revents ? 1 : 0);
    }
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display) < 0)
            connection_lost();
    } else {
        wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0)
        connection_lost();
    rethrow_kept();
    if (ready > 0 && (watched[1].revents & POLLIN))
        m_signals->readable();
}

ScreenInfo WaylandBackend::screen()
{
    auto const size = m_free_area->size();
    return { size.width, size.height, WaylandClient::pixels_per_inch };
}

Extent WaylandBackend::measure(Font const& font, std::string_view text)
{
    return m_text->measure(font, text);
}

std::unique_ptr<NativeWindow> WaylandBackend::create_window(WindowRequest const& request)
{
    return std::make_unique<WaylandWindow>(request, *m_client);
}

std::unique_ptr<NativeBox> WaylandBackend::open_box(BoxRequest const& request)
{
    return std::make_unique<WaylandBox>(request, *m_client, *m_accessibility);
}

// A signal that came before the class library listened waits for it.
void WaylandBackend::deliver_close_request()
{
    if (!m_close_requested || !on_close_request)
        return;
    m_close_requested = false;
    on_close_request();
}

// Without memory for the pixels no box can tell why either: say it, and end.
void WaylandBackend::cannot_draw(NoMemoryToDraw const& failure)
{
    std::fprintf(stderr, "%s: %s\n", posix::program_name, failure.what());
    std::fflush(stderr);
    std::_Exit(exit_code_cannot_draw);
}

// Nothing left to tidy can reach a compositor that is gone: say why, and
// end at once, as the X11 desktop does when its display goes.
void WaylandBackend::connection_lost()
{
    auto* display = m_connection->display();
    int const error = wl_display_get_error(display);
    std::uint32_t interface_id = 0;
    wl_interface const* interface = nullptr;
    std::uint32_t const code = error == EPROTO ? wl_display_get_protocol_error(display, &interface, &interface_id) : 0;
    if (error == EPROTO && interface)
        std::fprintf(stderr, "%s: the compositor ended the connection (protocol error %u on %s)\n", posix::program_name, code, interface->name);
    else
        std::fprintf(stderr, "%s: lost the connection to the compositor\n", posix::program_name);
    std::fflush(stderr);
    std::_Exit(exit_code_no_display);
}

}
