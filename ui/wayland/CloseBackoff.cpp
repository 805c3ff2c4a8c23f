/*
 * Turns each quick closing, shown or not, into a longer wait: 50, 100, 200, 400, 800, then 1000 ms
 * until one lives.
 */
#include "ui/wayland/CloseBackoff.h"

#include <algorithm>

namespace ui::wayland {

void CloseBackoff::shown(std::int64_t now)
{
    m_shown_at = now;
}

std::int64_t CloseBackoff::closed(std::int64_t now)
{
    bool const lived = m_shown_at && now - *m_shown_at >= lived_ms;
    m_shown_at.reset();
    if (lived)
        m_delay = 0;
    else
        m_delay = m_delay == 0 ? first_delay_ms : std::min(m_delay * 2, longest_delay_ms);
    return now + m_delay;
}

}
