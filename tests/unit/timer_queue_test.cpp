// The timer queue: periods on a fixed grid, late timers firing once, ties in
// arming order, handlers that wait inside a nested loop.

#include "ui/TimerQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Fired {
    std::string timer;
    std::int64_t at;
    bool operator==(Fired const&) const = default;
};

class TimerQueueTest : public ::testing::Test {
protected:
    // Runs the queue as the loop does, with the clock at each due time,
    // plus a lateness added before chosen deliveries.
    void run_until(std::int64_t end)
    {
        while (auto due = queue.next_due()) {
            if (*due > end)
                break;
            now = std::max(now, *due);
            if (auto late = lateness.find(now); late != lateness.end())
                now += late->second;
            queue.deliver_one(now);
        }
    }

    ui::TimerQueue::Id arm(std::string name, unsigned interval)
    {
        return queue.arm(now, interval, [this, name] { fired.push_back({ name, now }); });
    }

    ui::TimerQueue queue;
    std::int64_t now { 0 };
    std::map<std::int64_t, std::int64_t> lateness;
    std::vector<Fired> fired;
};

TEST_F(TimerQueueTest, LongIntervalsFireExactlyOnTime)
{
    // An hour is 3,600,000 ms: no narrowing, no early or late firing.
    arm("hourly", 3'600'000);
    run_until(3 * 3'600'000);
    EXPECT_EQ(fired, (std::vector<Fired> { { "hourly", 3'600'000 }, { "hourly", 7'200'000 }, { "hourly", 10'800'000 } }));
}

TEST_F(TimerQueueTest, EqualDueTimesFireInArmingOrder)
{
    arm("first", 1000);
    arm("second", 500);
    arm("third", 1000);
    run_until(1000);
    EXPECT_EQ(fired, (std::vector<Fired> { { "second", 500 }, { "first", 1000 }, { "second", 1000 }, { "third", 1000 } }));
}

TEST_F(TimerQueueTest, ALateTimerFiresOnceAndKeepsItsGrid)
{
    arm("tick", 100);
    lateness[300] = 250; // delivered at 550 instead of 300
    run_until(800);
    std::vector<std::int64_t> times;
    for (auto const& f : fired)
        times.push_back(f.at);
    // 400 and 500 are skipped, not made up; then 600, 700, 800 again.
    EXPECT_EQ(times, (std::vector<std::int64_t> { 100, 200, 550, 600, 700, 800 }));
}

TEST_F(TimerQueueTest, NothingFiresBeforeItIsDueAndDisarmedTimersNeverFire)
{
    auto const id = arm("gone", 100);
    arm("kept", 300);
    EXPECT_FALSE(queue.deliver_one(99));
    queue.disarm(id);
    run_until(300);
    EXPECT_EQ(fired, (std::vector<Fired> { { "kept", 300 } }));
}

TEST_F(TimerQueueTest, AHandlerWaitingInANestedLoopSeesOtherTimersAndItself)
{
    // The hourly handler opens a box whose loop runs for two hours: the
    // other timer keeps firing, and the hourly one fires again inside.
    int depth = 0;
    std::vector<int> hourly_depths;
    queue.arm(now, 1000, [&] {
        hourly_depths.push_back(depth);
        if (depth == 0) {
            ++depth;
            auto const until = now + 2000;
            while (queue.next_due() && *queue.next_due() <= until) {
                now = *queue.next_due();
                queue.deliver_one(now);
            }
            --depth;
        }
    });
    arm("fast", 300);
    run_until(1000);
    EXPECT_EQ(hourly_depths, (std::vector<int> { 0, 1, 1 }));
    EXPECT_EQ(fired.back().at, 3000) << "the fast timer ran inside the nested loop";
}

}
