// The strip's crawl round the screen edges, through the real loop and handler.

#include "ProgramHarness.h"

#include <array>
#include <functional>

namespace vigia::testing {
namespace {

using ui::Point;

class EdgeCrawl : public ProgramTest {
protected:
    // Positions after each crawl tick, tick 1 first.
    std::vector<Point> positions() const
    {
        std::vector<Point> result;
        for (auto const& move : strip().moves())
            result.push_back(move.position);
        return result;
    }
};

struct CircuitCase {
    int width;
    int height;
    int circuit_ticks;
    int right_turn_left; // Left at which the strip turns down
    int bottom_turn_top; // Top at which it turns left
};

void PrintTo(CircuitCase const& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class EdgeCrawlCircuit : public EdgeCrawl, public ::testing::WithParamInterface<CircuitCase> { };

TEST_P(EdgeCrawlCircuit, GoesRoundClockwiseTenPixelsATick)
{
    auto const c = GetParam();
    desktop.set_screen({ c.width, c.height, 96 });
    close_at(2 * c.circuit_ticks * 100 + 50);
    ASSERT_EQ(run(), 0);

    auto const path = positions();
    ASSERT_GE(path.size(), static_cast<std::size_t>(2 * c.circuit_ticks));
    Point previous { 0, 0 };
    int max_left = 0;
    int max_top = 0;
    for (std::size_t tick = 0; tick < path.size(); ++tick) {
        auto const p = path[tick];
        auto const dx = p.x - previous.x;
        auto const dy = p.y - previous.y;
        // Exactly one coordinate changes, by exactly ten.
        EXPECT_EQ(std::abs(dx) + std::abs(dy), 10) << "tick " << tick + 1;
        EXPECT_TRUE(dx == 0 || dy == 0) << "tick " << tick + 1;
        max_left = std::max(max_left, p.x);
        max_top = std::max(max_top, p.y);
        previous = p;
    }
    EXPECT_EQ(max_left, c.right_turn_left);
    EXPECT_EQ(max_top, c.bottom_turn_top);
    // Back at the corner after each circuit, and the general formula holds.
    EXPECT_EQ(path[static_cast<std::size_t>(c.circuit_ticks - 1)], (Point { 0, 0 }));
    EXPECT_EQ(path[static_cast<std::size_t>(2 * c.circuit_ticks - 1)], (Point { 0, 0 }));
    auto const ceil10 = [](int v) { return (v + 9) / 10; };
    EXPECT_EQ(c.circuit_ticks, 2 * (ceil10(c.width - 270) + ceil10(c.height - 44)));
    // The first move comes 100 ms after start, one every 100 ms after.
    EXPECT_EQ(strip().moves().front().at, 100);
    EXPECT_EQ(strip().moves()[9].at, 1000);
}

INSTANTIATE_TEST_SUITE_P(Screens, EdgeCrawlCircuit,
    ::testing::Values(
        CircuitCase { 1024, 768, 298, 760, 730 },
        CircuitCase { 800, 600, 218, 530, 560 },
        CircuitCase { 1366, 768, 366, 1100, 730 },
        CircuitCase { 1920, 1080, 538, 1650, 1040 },
        // Margins that fall on a step (W − 270 = 750, H − 44 = 720): the strip
        // turns there, not a step later.
        CircuitCase { 1020, 764, 294, 750, 720 },
        // Margins one pixel past a step (751, 721): the strip turns a step later.
        CircuitCase { 1021, 765, 298, 760, 730 }),
    [](auto const& test) { return std::to_string(test.param.width) + "x" + std::to_string(test.param.height); });

TEST_F(EdgeCrawl, OnTheTopLegTheRightMarginIsReachedThenTheStripGoesDown)
{
    close_at(7800);
    run();
    auto const path = positions();
    // 1024 wide: margin 754; 76 moves right reach 760, the 77th tick turns.
    EXPECT_EQ(path[75], (Point { 760, 0 }));
    EXPECT_EQ(path[76], (Point { 760, 10 }));
}

TEST_F(EdgeCrawl, NarrowScreenGoesStraightDownAndStraightBackUp)
{
    desktop.set_screen({ 260, 200, 96 });
    close_at(6000);
    run();
    auto const path = positions();
    // Margin 156 at the bottom: down to 160, then straight up without a move left.
    ASSERT_GE(path.size(), 40u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(path[i], (Point { 0, static_cast<int>(10 * (i + 1)) })) << i;
    for (std::size_t i = 16; i < 32; ++i)
        EXPECT_EQ(path[i], (Point { 0, static_cast<int>(150 - 10 * (i - 16)) })) << i;
    // Back at the top it turns right, and at once down again.
    EXPECT_EQ(path[32], (Point { 10, 0 }));
    EXPECT_EQ(path[33], (Point { 10, 10 }));
}

TEST_F(EdgeCrawl, TinyScreenTurnsThroughAllFourLegsInOneTick)
{
    // At most 270 × 44 every check holds at (0, 0): sentido goes round once
    // and the strip moves right.
    desktop.set_screen({ 200, 40, 96 });
    close_at(150);
    run();
    EXPECT_EQ(positions().at(0), (Point { 10, 0 }));
}

TEST_F(EdgeCrawl, ScreenShrinkingUnderTheStripTurnsItOnTheNextTick)
{
    // At 3.0 s the strip is at Left 300 on the top leg; the screen becomes
    // 500 wide (margin 230), so the next tick turns it down.
    desktop.at(3050, [this] { desktop.set_screen({ 500, 768, 96 }); });
    close_at(3250);
    run();
    auto const path = positions();
    EXPECT_EQ(path[29], (Point { 300, 0 }));
    EXPECT_EQ(path[30], (Point { 300, 10 }));
    EXPECT_EQ(path[31], (Point { 300, 20 }));
}

TEST_F(EdgeCrawl, MovedByAnotherProgramOnTheBottomLegItKeepsGoingLeftThenUp)
{
    // 800 × 600: the bottom leg starts after 53 + 56 = 109 ticks.
    desktop.set_screen({ 800, 600, 96 });
    desktop.at(12'050, [this] { strip().outside_move({ 405, 300 }); });
    close_at(16'250);
    run();
    auto const path = positions();
    // Tick 121 is the first after the outside move.
    EXPECT_EQ(path[120], (Point { 395, 300 }));
    // Left goes 395, 385, ..., 5, -5: at -5 (≤ 0) it turns up.
    EXPECT_EQ(path[160], (Point { -5, 300 }));
    EXPECT_EQ(path[161], (Point { -5, 290 }));
}

TEST_F(EdgeCrawl, FromOddCoordinatesItTurnsAtTheFirstPlaceThatReachesEachEdgeOrMargin)
{
    // 803 × 601: margins at Left 533 and Top 557. Moved on the bottom leg to
    // (403, 557), the strip's coordinates end in 3 and 7 from then on.
    desktop.set_screen({ 803, 601, 96 });
    desktop.at(12'050, [this] { strip().outside_move({ 403, 557 }); });
    close_at(32'850);
    run();
    auto const path = positions();
    EXPECT_EQ(path[159], (Point { 3, 557 }));
    EXPECT_EQ(path[160], (Point { -7, 557 })) << "3 is past no edge: one more step left";
    EXPECT_EQ(path[161], (Point { -7, 547 }));
    EXPECT_EQ(path[215], (Point { -7, 7 }));
    EXPECT_EQ(path[216], (Point { -7, -3 }));
    EXPECT_EQ(path[217], (Point { 3, -3 }));
    EXPECT_EQ(path[270], (Point { 533, -3 }));
    EXPECT_EQ(path[271], (Point { 533, 7 })) << "turns down at the right margin itself";
    EXPECT_EQ(path[326], (Point { 533, 557 }));
    EXPECT_EQ(path[327], (Point { 523, 557 })) << "turns left at the bottom margin itself";
}

TEST_F(EdgeCrawl, OnTheTopLegBelowTheBottomMarginItTurnsTwiceAndGoesLeft)
{
    desktop.at(50, [this] { strip().outside_move({ 740, 730 }); });
    close_at(450);
    run();
    auto const path = positions();
    EXPECT_EQ(path[0], (Point { 750, 730 }));
    EXPECT_EQ(path[1], (Point { 760, 730 }));
    EXPECT_EQ(path[2], (Point { 750, 730 })) << "turns to 1 and to 2 in one tick";
}

// Under a window manager that keeps windows out of part of the screen, a
// step it refuses or cuts short is a turn: the strip goes round the area
// it is allowed, circuit after circuit.
struct HeldBackCase {
    char const* name;
    ui::virtual_desktop::WindowManager manager;
    // The corners where the strip turns, given its size: top right, bottom
    // right, bottom left, top left.
    std::function<std::array<Point, 4>(ui::Extent strip)> corners;
    friend void PrintTo(HeldBackCase const& c, std::ostream* out) { *out << c.name; }
};

class EdgeCrawlHeldBack : public EdgeCrawl, public ::testing::WithParamInterface<HeldBackCase> { };

TEST_P(EdgeCrawlHeldBack, TurnsWhereTheDesktopStopsItAndGoesOnRound)
{
    auto const& c = GetParam();
    desktop.window_manager = c.manager;
    close_at(2 * minute);
    ASSERT_EQ(run(), 0);

    auto const corners = c.corners(strip().size());
    // The places where the strip changed its way, in order.
    std::vector<Point> turns;
    auto const path = positions();
    auto const way = [](Point from, Point to) { return Point { (to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y) }; };
    Point last_way {};
    int standing = 0;
    for (std::size_t tick = 1; tick < path.size(); ++tick) {
        auto const now = way(path[tick - 1], path[tick]);
        if (now == Point {}) {
            EXPECT_LT(++standing, 2) << "held at " << path[tick].x << "," << path[tick].y << " on tick " << tick + 1;
            continue;
        }
        standing = 0;
        if (tick > 1 && now != last_way)
            turns.push_back(path[tick - 1]);
        last_way = now;
    }
    // Two minutes are several circuits: every corner comes round again.
    ASSERT_GE(turns.size(), 12u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        auto const expected = corners[i % 4];
        EXPECT_EQ(turns[i], expected) << "turn " << i << " at " << turns[i].x << "," << turns[i].y
                                      << ", not " << expected.x << "," << expected.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, EdgeCrawlHeldBack,
    ::testing::Values(
        HeldBackCase { "TopPanel",
            ui::virtual_desktop::keeping_inside({ 0, 30, 1024, 738 }),
            [](ui::Extent) { return std::array { Point { 760, 30 }, Point { 760, 730 }, Point { 0, 730 }, Point { 0, 30 } }; } },
        HeldBackCase { "LeftPanel",
            ui::virtual_desktop::keeping_inside({ 40, 0, 984, 768 }),
            [](ui::Extent) { return std::array { Point { 760, 0 }, Point { 760, 730 }, Point { 40, 730 }, Point { 40, 0 } }; } },
        HeldBackCase { "BottomPanel",
            ui::virtual_desktop::keeping_inside({ 0, 0, 1024, 728 }),
            [](ui::Extent strip) {
                int const lowest = 728 - strip.height;
                return std::array { Point { 760, 0 }, Point { 760, lowest }, Point { 0, lowest }, Point { 0, 0 } };
            } },
        HeldBackCase { "RightPanel",
            ui::virtual_desktop::keeping_inside({ 0, 0, 1000, 768 }),
            [](ui::Extent strip) {
                int const rightmost = 1000 - strip.width;
                return std::array { Point { rightmost, 0 }, Point { rightmost, 730 }, Point { 0, 730 }, Point { 0, 0 } };
            } },
        // A manager that keeps windows 8 pixels down from the top with no panel.
        HeldBackCase { "KeptBelowTheTopEdge",
            [](Point asked, ui::Extent) { return Point { asked.x, std::max(asked.y, 8) }; },
            [](ui::Extent) { return std::array { Point { 760, 8 }, Point { 760, 728 }, Point { 0, 728 }, Point { 0, 8 } }; } }),
    [](auto const& test) { return std::string(test.param.name); });

TEST_F(EdgeCrawl, UnderAWindowManagerAMoveByAnotherProgramIsNoEdge)
{
    // As without one: put in the middle while on the bottom leg, it goes on left.
    desktop.set_screen({ 800, 600, 96 });
    desktop.window_manager = ui::virtual_desktop::keeping_inside({ 0, 30, 800, 570 });
    desktop.at(12'050, [this] { strip().outside_move({ 405, 300 }); });
    close_at(16'250);
    run();
    auto const path = positions();
    for (std::size_t tick = 120; tick < 160; ++tick)
        EXPECT_EQ(path[tick], (Point { 395 - 10 * static_cast<int>(tick - 120), 300 })) << tick;
    // At 0 the manager holds the step to -5 back at 0: cut short, it turns up.
    EXPECT_EQ(path[160], (Point { 0, 300 }));
    EXPECT_EQ(path[161], (Point { 0, 290 }));
}

// A move by another program right after a step that puts the strip less far
// along the leg than the step asked, but also elsewhere across it, is no
// refusal of the step: the strip goes on along the same leg from there.
struct MovedAcross {
    char const* leg;
    int tick;      // the step just made, on a 1024 × 768 screen from (0, 0)
    Point from;    // where that step began
    Point along;   // one pixel along the leg
    Point inwards; // one pixel across it, towards the screen's middle
    int made;      // pixels along the leg from where the step began to the move's place
    int across;    // pixels across the leg from the step's line to the move's place
};

void PrintTo(MovedAcross const& c, std::ostream* out) { *out << c.leg << ", " << c.made << " along, " << c.across << " across"; }

std::vector<MovedAcross> moved_across_cases()
{
    struct Leg {
        char const* name;
        int tick;
        Point from;
        Point along;
        Point inwards;
    };
    Leg const legs[] = {
        { "Top", 30, { 290, 0 }, { 1, 0 }, { 0, 1 } },
        { "Right", 106, { 760, 290 }, { 0, 1 }, { -1, 0 } },
        { "Bottom", 179, { 470, 730 }, { -1, 0 }, { 0, -1 } },
        { "Left", 255, { 0, 440 }, { 0, -1 }, { 1, 0 } },
    };
    std::vector<MovedAcross> cases;
    for (auto const& leg : legs)
        for (int const made : { 0, 5 })
            for (int const across : { 1, 100 })
                cases.push_back({ leg.name, leg.tick, leg.from, leg.along, leg.inwards, made, across });
    return cases;
}

class EdgeCrawlMovedAcross : public EdgeCrawl, public ::testing::WithParamInterface<MovedAcross> { };

TEST_P(EdgeCrawlMovedAcross, IsNoRefusalAndTheStripGoesOnAlongTheLeg)
{
    auto const& c = GetParam();
    Point const moved { c.from.x + c.made * c.along.x + c.across * c.inwards.x,
        c.from.y + c.made * c.along.y + c.across * c.inwards.y };
    desktop.at(c.tick * 100 + 50, [this, moved] { strip().outside_move(moved); });
    close_at((c.tick + 2) * 100 + 50);
    run();
    auto const path = positions();
    ASSERT_GE(path.size(), static_cast<std::size_t>(c.tick + 2));
    auto const tick = static_cast<std::size_t>(c.tick);
    ASSERT_EQ(path[tick - 1], (Point { c.from.x + 10 * c.along.x, c.from.y + 10 * c.along.y })) << "the step before the move";
    EXPECT_EQ(path[tick], (Point { moved.x + 10 * c.along.x, moved.y + 10 * c.along.y }));
    EXPECT_EQ(path[tick + 1], (Point { moved.x + 20 * c.along.x, moved.y + 20 * c.along.y }));
}

INSTANTIATE_TEST_SUITE_P(Moves, EdgeCrawlMovedAcross, ::testing::ValuesIn(moved_across_cases()),
    [](auto const& test) {
        return std::string(test.param.leg) + "Made" + std::to_string(test.param.made) + "Across" + std::to_string(test.param.across);
    });

TEST_F(EdgeCrawl, LateTicksMoveTheStripMoreSlowlyAndAreNotMadeUp)
{
    // The loop stalls for 3 s: the overdue ticks merge into one.
    desktop.at(1050, [this] { desktop.stall(3000); });
    close_at(5000);
    run();
    // 10 ticks by 1.0 s, one at 4.05 s for all the missed ones, then the
    // 100 ms grid again at 4.1 .. 4.9 s; the close request at 5.0 s comes
    // before the tick due then.
    EXPECT_EQ(strip().move_count(), 10u + 1u + 9u);
    EXPECT_EQ(strip().position(), (Point { 200, 0 }));
}

}
}
