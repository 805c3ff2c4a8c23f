#include "ui/fltk/FltkBackend.h"

#include "ui/fltk/DisplayConnection.h"
#include "ui/fltk/FltkBox.h"
#include "ui/fltk/FltkFonts.h"
#include "ui/fltk/FltkScreen.h"
#include "ui/fltk/FltkWindow.h"
#include "ui/posix/MonotonicClock.h"
#include "ui/posix/TerminationSignals.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace ui::fltk {

namespace {
constexpr double seconds_per_millisecond = 0.001;
}

std::unique_ptr<FltkBackend> FltkBackend::open()
{
    if (!connect_display())
        return nullptr;
    return std::unique_ptr<FltkBackend>(new FltkBackend());
}

FltkBackend::FltkBackend()
    : m_screen(std::make_unique<FltkScreen>())
    , m_fonts(std::make_unique<FltkFonts>())
    , m_signals(std::make_unique<posix::TerminationSignals>([this] {
        m_close_requested = true;
        deliver_close_request();
    }))
{
    if (m_signals->fd() >= 0)
        Fl::add_fd(m_signals->fd(), FL_READ, &FltkBackend::signalled, this);
}

FltkBackend::~FltkBackend()
{
    if (m_signals->fd() >= 0)
        Fl::remove_fd(m_signals->fd());
}

void FltkBackend::signalled(int, void* self)
{
    static_cast<FltkBackend*>(self)->m_signals->readable();
}

std::int64_t FltkBackend::now_ms()
{
    return posix::monotonic_ms();
}

void FltkBackend::wait(std::int64_t deadline_ms)
{
    deliver_close_request();
    auto const remaining = deadline_ms - now_ms();
    // A wait that has just slept to its deadline has just looked at the
    // display and the signals: the timer that woke it comes next, without
    // another look (and a system call or two) in between.
    bool const looked_just_now = m_slept_to_deadline && XQLength(fl_display) == 0;
    m_slept_to_deadline = false;
    if (remaining <= 0 && looked_just_now)
        return;
    // FLTK draws what is damaged, handles what is queued and otherwise
    // sleeps in select() until the display, a signal or the deadline.
    Fl::wait(remaining > 0 ? static_cast<double>(remaining) * seconds_per_millisecond : 0.0);
    m_slept_to_deadline = remaining > 0 && now_ms() >= deadline_ms;
}

ScreenInfo FltkBackend::screen()
{
    return m_screen->info();
}

Extent FltkBackend::measure(Font const& font, std::string_view text)
{
    return m_fonts->measure(font, text);
}

std::unique_ptr<NativeWindow> FltkBackend::create_window(WindowRequest const& request)
{
    return std::make_unique<FltkWindow>(request, *m_screen, *m_fonts);
}

std::unique_ptr<NativeBox> FltkBackend::open_box(BoxRequest const& request)
{
    return std::make_unique<FltkBox>(request, *m_screen);
}

// A signal that came before the class library listened waits for it.
void FltkBackend::deliver_close_request()
{
    if (!m_close_requested || !on_close_request)
        return;
    m_close_requested = false;
    on_close_request();
}

}
