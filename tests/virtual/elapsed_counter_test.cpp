// The elapsed count: one second a delivered tick, rolling over into minutes
// and hours, falling behind when ticks come late.

#include "ProgramHarness.h"

namespace vigia::testing {
namespace {

struct Count {
    int hours;
    int minutes;
    int seconds;
    bool operator==(Count const&) const = default;
};

void PrintTo(Count const& c, std::ostream* out) { *out << c.hours << ":" << c.minutes << ":" << c.seconds; }

Count current() { return { horas, minutos, segundos }; }

TEST_F(ProgramTest, CountsDeliveredSecondsAndRollsOver)
{
    struct Sample {
        std::int64_t ticks;
        Count expected;
    };
    // Sampled just after the tick (between it and the next).
    std::vector<Sample> const samples {
        { 0, { 0, 0, 0 } },
        { 59, { 0, 0, 59 } },
        { 60, { 0, 1, 0 } },
        { 61, { 0, 1, 1 } },
        { 3599, { 0, 59, 59 } },
    };
    for (auto const& sample : samples)
        desktop.at(sample.ticks * second + 500, [sample] { EXPECT_EQ(current(), sample.expected) << sample.ticks; });
    close_at(3599 * second + 600);
    run();
}

TEST_F(ProgramTest, TheHourCountWrapsAfter255)
{
    // Only a reminder left open hour after hour keeps the program running
    // that long: 256 boxes, one inside the other.
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> {}; };
    desktop.at(2 * second, [this] { strip().keep_moves(false); });
    desktop.at(255 * hour + 500, [] { EXPECT_EQ(current(), (Count { 255, 0, 0 })); });
    desktop.at(256 * hour - 500, [] { EXPECT_EQ(current(), (Count { 255, 59, 59 })); });
    desktop.at(256 * hour + 500, [] { EXPECT_EQ(current(), (Count { 0, 0, 0 })); });
    desktop.at(256 * hour + 61 * second + 500, [] { EXPECT_EQ(current(), (Count { 0, 1, 1 })); });
    close_at(256 * hour + 62 * second);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(desktop.boxes().size(), 256u);
}

TEST_F(ProgramTest, LateTicksAreNotMadeUpSoTheCountFallsBehind)
{
    // A busy spell of 10.5 s at 20.5 s: the overdue ticks merge into one.
    desktop.at(20 * second + 500, [this] { desktop.stall(10 * second + 500); });
    desktop.at(40 * second + 500, [] { EXPECT_EQ(current(), (Count { 0, 0, 30 })); });
    close_at(41 * second);
    run();
}

}
}
