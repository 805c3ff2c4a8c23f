// When a surface the compositor closed is made again, in virtual time: ever
// later while it is closed again soon after it came, at once after it lived.

#include "ui/wayland/CloseBackoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::wayland::CloseBackoff;

// One step of a surface's life: shown (configured) at `at`, or closed at
// `at` and to be made again at `again`.
struct Step {
    bool shown;
    std::int64_t at;
    std::int64_t again;
};

Step shown(std::int64_t at)
{
    return { true, at, 0 };
}

Step closed(std::int64_t at, std::int64_t again)
{
    return { false, at, again };
}

TEST(CloseBackoff, WaitsLongerForEachClosingInARowAndStartsOverOnceASurfaceLived)
{
    struct Case {
        char const* what;
        std::vector<Step> steps;
    };
    Case const cases[] {
        { "closed before it is ever shown, again and again: 50 ms, doubling up to a second",
            { closed(0, 50), closed(50, 150), closed(150, 350), closed(350, 750), closed(750, 1550), closed(1550, 2550),
                closed(2550, 3550) } },
        { "shown, and closed soon after, each time: the delay still doubles",
            { shown(0), closed(10, 60), shown(60), closed(70, 170), shown(170), closed(999, 1199) } },
        { "lived a second on the screen: made again at once, and the count starts over",
            { closed(0, 50), closed(50, 150), shown(150), closed(1150, 1150), shown(1150), closed(1160, 1210) } },
        { "shown long ago but made again since: its life counts from its latest showing",
            { shown(0), closed(5000, 5000), shown(5000), closed(5500, 5550) } },
    };
    for (auto const& c : cases) {
        CloseBackoff backoff;
        for (auto const& step : c.steps) {
            if (step.shown)
                backoff.shown(step.at);
            else
                EXPECT_EQ(backoff.closed(step.at), step.again) << c.what << ", closed at " << step.at;
        }
    }
}

}
