#pragma once
// When a surface the compositor closed is made again: at once after it
// lived on the screen a while, else after a delay that doubles with each
// closing in a row, up to a second. A compositor that closes every surface
// as soon as it comes never has the program remaking them at full speed.

#include <cstdint>
#include <optional>

namespace ui::wayland {

class CloseBackoff {
public:
    // Milliseconds the first remake in a row waits, and the most any waits.
    static constexpr std::int64_t first_delay_ms = 50;
    static constexpr std::int64_t longest_delay_ms = 1000;
    // A surface that was on the screen this long lived: its closing starts
    // the count again.
    static constexpr std::int64_t lived_ms = longest_delay_ms;

    // The compositor put it on the screen at `now` (its first configure
    // since it was made).
    void shown(std::int64_t now);
    // The compositor closed it at `now`: the time to make it again.
    std::int64_t closed(std::int64_t now);

private:
    std::int64_t m_delay { 0 };
    std::optional<std::int64_t> m_shown_at; // since it was last closed
};

}
