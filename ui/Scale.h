#pragma once
// value × numerator ÷ denominator, rounded to the nearest integer with
// halves away from zero.

#include <cstdint>
#include <cstdlib>

namespace ui {

constexpr int scale_rounded(int value, int numerator, int denominator)
{
    auto const product = std::int64_t { value } * numerator;
    auto const negative = (product < 0) != (denominator < 0);
    auto const magnitude_product = product < 0 ? -product : product;
    auto const magnitude_denominator = std::int64_t { denominator < 0 ? -denominator : denominator };
    auto const rounded = (2 * magnitude_product + magnitude_denominator) / (2 * magnitude_denominator);
    return static_cast<int>(negative ? -rounded : rounded);
}

}
