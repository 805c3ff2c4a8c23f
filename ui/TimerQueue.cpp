#include "ui/TimerQueue.h"

#include <algorithm>

namespace ui {

TimerQueue::Id TimerQueue::arm(std::int64_t now_ms, unsigned interval_ms, std::function<void()> fire)
{
    auto const id = m_next_id++;
    m_timers.push_back({ id, now_ms + interval_ms, interval_ms, std::move(fire) });
    return id;
}

void TimerQueue::disarm(Id id)
{
    std::erase_if(m_timers, [id](Entry const& entry) { return entry.id == id; });
}

std::optional<std::int64_t> TimerQueue::next_due() const
{
    if (m_timers.empty())
        return std::nullopt;
    auto const earliest = std::min_element(m_timers.begin(), m_timers.end(),
        [](Entry const& a, Entry const& b) { return a.due < b.due; });
    return earliest->due;
}

bool TimerQueue::deliver_one(std::int64_t now_ms)
{
    // min_element keeps the first of equal due times: the earliest armed.
    auto const earliest = std::min_element(m_timers.begin(), m_timers.end(),
        [](Entry const& a, Entry const& b) { return a.due < b.due; });
    if (earliest == m_timers.end() || earliest->due > now_ms)
        return false;
    // Next due on the timer's own grid, past now: steps missed are skipped.
    auto const missed = (now_ms - earliest->due) / earliest->interval;
    earliest->due += (missed + 1) * earliest->interval;
    auto fire = earliest->fire; // the entry may go while the handler runs
    fire();
    return true;
}

}
