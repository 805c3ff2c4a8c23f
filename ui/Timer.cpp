#include "ui/Timer.h"

#include "ui/Application.h"

namespace ui {

TTimer::~TTimer()
{
    // The queued callback holds a pointer to this timer, so it must not outlive it.
    if (m_armed && Application)
        Application->timers().disarm(m_armed);
}

void TTimer::SetInterval(unsigned milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    update_timer();
}

void TTimer::SetOnTimer(Handler handler)
{
    m_on_timer = std::move(handler);
    update_timer();
}

void TTimer::update_timer()
{
    auto& application = *Application;
    if (m_armed) {
        application.timers().disarm(m_armed);
        m_armed = 0;
    }
    if (m_interval != 0 && m_on_timer)
        m_armed = application.timers().arm(application.backend().now_ms(), m_interval, [this] { fire(); });
}

void TTimer::fire()
{
    // The handler may destroy this timer (by ending the program), so it
    // works on its own copy.
    auto handler = m_on_timer;
    Application->dispatch([&] { handler(this); });
}

}
