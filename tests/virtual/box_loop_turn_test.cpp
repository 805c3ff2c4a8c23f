// A desktop whose boxes run the system's own loop (Win32's MessageBoxW)
// drives the application's timers through one turn of the loop at a time:
// each turn delivers the timer that is due and says when to come back, and
// says nothing once the program is ending, so that the open boxes close.

#include "ProgramHarness.h"

namespace vigia::testing {
namespace {

TEST_F(ProgramTest, EachTurnInsideABoxDeliversTheDueTimerUntilTheProgramEnds)
{
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> {}; }; // left open
    std::optional<std::int64_t> after_crawl_step;
    std::optional<std::int64_t> once_closed;
    std::uint64_t moves_before = 0;
    std::uint64_t moves_after = 0;
    desktop.at(hour + 50, [&] {
        ASSERT_EQ(desktop.open_boxes().size(), 1u);
        moves_before = strip().move_count();
        desktop.stall(50); // the next crawl step is due
        after_crawl_step = desktop.on_box_loop_turn();
        moves_after = strip().move_count();
        desktop.request_close();
        once_closed = desktop.on_box_loop_turn();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(moves_after, moves_before + 1) << "one turn, one timer";
    ASSERT_TRUE(after_crawl_step.has_value());
    EXPECT_GT(*after_crawl_step, hour + 100) << "come back when the next timer is due";
    EXPECT_FALSE(once_closed.has_value()) << "the program is ending: the boxes close";
}

}
}
