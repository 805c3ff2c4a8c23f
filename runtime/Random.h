#pragma once
// The program-wide pseudo-random generator.

#include <cstdint>

namespace runtime {

// Seeds the generator from the time of day (milliseconds since UTC midnight).
void randomize();
void randomize(std::uint32_t seed);

// A whole number from 0 to range - 1, each equally likely (no modulo bias).
// A range of 0 or 1 gives 0.
std::uint32_t random(std::uint32_t range);

}
