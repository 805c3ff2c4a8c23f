// The application's modal boxes: the strip is disabled while one is open and
// enabled again when the last one closes, whichever way the box's call ends:
// answered, or left by an exception from opening the box or from the loop
// that runs while it is open.

#include "ProgramHarness.h"

#include "runtime/Exceptions.h"

#include <functional>
#include <utility>

namespace vigia::testing {
namespace {

constexpr std::string_view reminder_caption = "Já passou uma hora!";
constexpr std::string_view error_caption = "Vigia-pausa";

enum class Where {
    opening_the_box,
    the_loop_while_open,
};

struct WayOut {
    std::string name;
    Where where;
    std::function<void()> raise;
    bool error_box; // reported in a box of its own (else silently)
};

void PrintTo(WayOut const& way, std::ostream* out) { *out << way.name; }

class MessageBoxWayOut : public ProgramTest, public ::testing::WithParamInterface<WayOut> { };

TEST_P(MessageBoxWayOut, TheStripIsEnabledAgainAndLaterBoxesDisableItAsBefore)
{
    // The hourly reminder's box fails once, as the way out says; ten minutes
    // later a failing crawl step brings an error box, which must disable the
    // strip while open and enable it again once answered.
    auto const& way = GetParam();
    FaultyDesktop faulty(desktop);
    bool fault_in_loop = false;
    bool reminder_failed = false;
    faulty.before_open_box = [&](ui::BoxRequest const& request) {
        if (request.caption != reminder_caption || std::exchange(reminder_failed, true))
            return;
        if (way.where == Where::opening_the_box)
            way.raise();
        fault_in_loop = true;
    };
    faulty.before_wait = [&] {
        if (std::exchange(fault_in_loop, false) && way.where == Where::the_loop_while_open) {
            EXPECT_EQ(desktop.open_boxes().size(), 1u) << "the box is open when the loop fails";
            way.raise();
        }
    };
    bool crawl_fails = false;
    faulty.before_screen = [&] {
        if (std::exchange(crawl_fails, false))
            throw runtime::Exception("no screen now");
    };

    std::optional<bool> enabled_after_fault;
    std::optional<bool> enabled_in_error_box;
    std::optional<bool> enabled_after_error_box;
    desktop.at(hour + 500, [&] { enabled_after_fault = strip().enabled(); });
    desktop.at(hour + 2 * second, [&] { EXPECT_TRUE(strip().enabled()) << "once every box is closed"; });
    desktop.at(hour + 10 * minute, [&] { crawl_fails = true; });
    desktop.at(hour + 10 * minute + 500, [&] { enabled_in_error_box = strip().enabled(); });
    desktop.at(hour + 10 * minute + 2 * second, [&] { enabled_after_error_box = strip().enabled(); });
    close_at(hour + 11 * minute);
    EXPECT_EQ(run_on(faulty), 0);

    EXPECT_EQ(enabled_after_fault, !way.error_box) << "disabled only while the fault's own error box is open";
    EXPECT_EQ(enabled_in_error_box, false) << "a later box disables the strip";
    EXPECT_EQ(enabled_after_error_box, true) << "and enables it again once answered";
    std::size_t const error_boxes = way.error_box ? 2u : 1u;
    ASSERT_EQ(desktop.boxes().size(), error_boxes + (way.where == Where::the_loop_while_open ? 1u : 0u));
    for (auto const& box : desktop.boxes())
        EXPECT_TRUE(box.closed_at.has_value());
}

INSTANTIATE_TEST_SUITE_P(WaysOut, MessageBoxWayOut,
    ::testing::Values(
        WayOut { "OpeningTheBoxAborts", Where::opening_the_box, [] { throw runtime::EAbort(); }, false },
        WayOut { "OpeningTheBoxFails", Where::opening_the_box, [] { throw runtime::EOutOfResources("no box"); }, true },
        WayOut { "TheLoopAbortsWhileTheBoxIsOpen", Where::the_loop_while_open, [] { throw runtime::EAbort(); }, false },
        WayOut { "TheLoopFailsWhileTheBoxIsOpen", Where::the_loop_while_open, [] { throw std::bad_alloc(); }, true }),
    [](auto const& test) { return test.param.name; });

TEST_F(ProgramTest, ABoxThatFailsInsideAnotherLeavesTheStripDisabledUntilTheOuterOneCloses)
{
    // A failing crawl step just before the hour opens an error box that is
    // answered ten seconds later; the hourly reminder, due while it is open,
    // cannot open its own box and stops silently.
    FaultyDesktop faulty(desktop);
    bool crawl_fails = false;
    faulty.before_screen = [&] {
        if (std::exchange(crawl_fails, false))
            throw runtime::Exception("no screen now");
    };
    faulty.before_open_box = [&](ui::BoxRequest const& request) {
        if (request.caption == reminder_caption)
            throw runtime::EAbort();
    };
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> { 10 * second }; };
    desktop.at(hour - 2 * second, [&] { crawl_fails = true; });
    std::optional<bool> enabled_inside;
    std::optional<bool> enabled_after;
    desktop.at(hour + 500, [&] {
        EXPECT_EQ(desktop.open_boxes().size(), 1u);
        enabled_inside = strip().enabled();
    });
    desktop.at(hour + 9 * second, [&] { enabled_after = strip().enabled(); });
    close_at(hour + 10 * second);
    EXPECT_EQ(run_on(faulty), 0);

    EXPECT_EQ(enabled_inside, false) << "the outer box is still open";
    EXPECT_EQ(enabled_after, true);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    EXPECT_EQ(desktop.boxes()[0].request.caption, error_caption);
    EXPECT_TRUE(desktop.boxes()[0].answered);
    EXPECT_FALSE(log_contents().empty()) << "the hourly line was written before its box failed";
}

}
}
