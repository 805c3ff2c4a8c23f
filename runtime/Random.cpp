#include "runtime/Random.h"

#include "runtime/Clock.h"

namespace runtime {

namespace {

// PCG32 (XSH RR): 64 bits of state, 32-bit outputs.
constexpr std::uint64_t pcg_multiplier = 6364136223846793005ULL;
constexpr std::uint64_t pcg_increment = 1442695040888963407ULL;
constexpr std::uint32_t unseeded_seed = 0;

class Pcg32 {
public:
    explicit Pcg32(std::uint32_t seed) { reseed(seed); }

    void reseed(std::uint32_t seed)
    {
        m_state = 0;
        next();
        m_state += seed;
        next();
    }

    std::uint32_t next()
    {
        std::uint64_t const old = m_state;
        m_state = old * pcg_multiplier + pcg_increment;
        auto const xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        auto const rotation = static_cast<std::uint32_t>(old >> 59U);
        return (xorshifted >> rotation) | (xorshifted << ((32U - rotation) & 31U));
    }

private:
    std::uint64_t m_state { 0 };
};

Pcg32& generator()
{
    static Pcg32 instance(unseeded_seed);
    return instance;
}

}

void randomize()
{
    randomize(milliseconds_since_utc_midnight());
}

void randomize(std::uint32_t seed)
{
    generator().reseed(seed);
}

std::uint32_t random(std::uint32_t range)
{
    if (range <= 1)
        return 0;
    // Outputs below the threshold would make the low values one draw more
    // likely than the others; drawing again removes that bias.
    std::uint32_t const threshold = static_cast<std::uint32_t>(-range) % range;
    for (;;) {
        std::uint32_t const value = generator().next();
        if (value >= threshold)
            return value % range;
    }
}

}
