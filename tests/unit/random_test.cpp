#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> draws(std::uint32_t seed, std::uint32_t range, int count)
{
    runtime::randomize(seed);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(runtime::random(range));
    return values;
}

TEST(Random, EachOfThreeValuesComesAboutAThirdOfTheTime)
{
    // Chi-square with two degrees of freedom; 27.6 is passed by chance once in
    // a million, so a fair generator never fails here while a skewed one does.
    constexpr int count = 30000;
    constexpr double critical_chi_square = 27.6;
    for (std::uint32_t const seed : { 0U, 1U, 12345U, 86399999U }) {
        std::array<int, 3> seen {};
        for (std::uint32_t const value : draws(seed, 3, count)) {
            ASSERT_LT(value, 3U);
            ++seen[value];
        }
        double const expected = count / 3.0;
        double chi_square = 0;
        for (int const n : seen)
            chi_square += (n - expected) * (n - expected) / expected;
        EXPECT_LT(chi_square, critical_chi_square)
            << "seed " << seed << ": " << seen[0] << ' ' << seen[1] << ' ' << seen[2];
    }
}

TEST(Random, NoModuloBiasInAWideRange)
{
    // With range = 3 * 2^30, taking a 32-bit draw modulo the range would give
    // the values below 2^30 half of the time instead of a third.
    constexpr std::uint32_t range = 3U << 30U;
    constexpr int count = 30000;
    int low = 0;
    for (std::uint32_t const value : draws(7, range, count)) {
        ASSERT_LT(value, range);
        low += value < (1U << 30U) ? 1 : 0;
    }
    EXPECT_NEAR(low / double(count), 1.0 / 3.0, 0.02);
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence)
{
    constexpr std::uint32_t range = 1000000;
    EXPECT_EQ(draws(42, range, 50), draws(42, range, 50));
    EXPECT_NE(draws(42, range, 50), draws(43, range, 50));
}

TEST(Random, RangeOfOneOrZeroGivesZero)
{
    runtime::randomize(99);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(runtime::random(1), 0U);
        EXPECT_EQ(runtime::random(0), 0U);
    }
}

TEST(Random, RandomizeFromTheClockStillDrawsInRange)
{
    runtime::randomize();
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(runtime::random(3), 3U);
}

}
