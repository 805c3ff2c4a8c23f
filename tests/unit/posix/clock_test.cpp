#include "runtime/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The seconds of the clock the program reads. std::time may read a coarser
// copy that lags it by a few milliseconds across a second's turn.
std::time_t realtime_seconds()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

// Runs the test in a zone that is not UTC, so local time and UTC differ.
class InAnotherTimeZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Unset and empty are kept apart because they can mean different zones. The text is
        // copied, as setenv may overwrite what getenv points to.
        if (char const* old = std::getenv("TZ"))
            m_old = old;
        else
            m_had_none = true;
        setenv("TZ", "BRT3", 1); // three hours west of UTC, no summer time
        tzset();
    }
    void TearDown() override
    {
        if (m_had_none)
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
    bool m_had_none { false };
};

TEST_F(InAnotherTimeZone, NowLocalIsTheLocalDateAndTimeOfThisMoment)
{
    std::time_t const before = realtime_seconds();
    runtime::LocalDateTime const now = runtime::now_local();
    std::time_t const after = realtime_seconds();

    std::tm fields {};
    fields.tm_year = now.year - 1900;
    fields.tm_mon = now.month - 1;
    fields.tm_mday = now.day;
    fields.tm_hour = now.hour;
    fields.tm_min = now.minute;
    fields.tm_sec = now.second;
    fields.tm_isdst = -1;
    std::time_t const read = std::mktime(&fields);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_EQ(now.day_of_week, fields.tm_wday);
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);
}

TEST_F(InAnotherTimeZone, MillisecondsSinceMidnightCountFromUtcMidnight)
{
    constexpr long long day = 24LL * 60 * 60 * 1000;
    long long const before = (static_cast<long long>(realtime_seconds()) * 1000) % day;
    long long const read = runtime::milliseconds_since_utc_midnight();
    long long const after = (static_cast<long long>(realtime_seconds()) * 1000 + 999) % day;
    EXPECT_LT(read, day);
    if (before <= after) { // not across midnight
        EXPECT_GE(read, before);
        EXPECT_LE(read, after);
    }
}

}
