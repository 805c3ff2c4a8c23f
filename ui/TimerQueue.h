#pragma once
// The application's periodic timers. Each fires once per interval, counted
// from its previous due time (no drift); a timer that is late fires once and
// skips the steps it missed. Due timers fire one at a time, earliest due
// first, ties in the order they were armed.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

class TimerQueue {
public:
    using Id = std::uint64_t;

    Id arm(std::int64_t now_ms, unsigned interval_ms, std::function<void()> fire);
    void disarm(Id);

    std::optional<std::int64_t> next_due() const;
    // Fires the first due timer, if any; true when one fired. Its next due
    // time is set before it fires, so a handler may wait in a nested loop.
    bool deliver_one(std::int64_t now_ms);
    bool empty() const { return m_timers.empty(); }

private:
    struct Entry {
        Id id;
        std::int64_t due;
        unsigned interval;
        std::function<void()> fire;
    };
    std::vector<Entry> m_timers; // in arming order
    Id m_next_id { 1 };
};

}
