#pragma once
// The state the behaviours share, living for the whole run, zero at start,
// touched only by the one UI thread.

#include <cstdint>

namespace vigia {

extern std::uint8_t sentido;   // the crawl's leg, one of crawl_leg
extern std::uint8_t segundos;  // elapsed count: seconds 0..59
extern std::uint8_t minutos;   //                minutes 0..59
extern std::uint8_t horas;     //                hours 0..255, then 0 again

// The legs of the crawl, clockwise from the top-left corner: the values of
// `sentido`.
namespace crawl_leg {
inline constexpr std::uint8_t top = 0;    // going right
inline constexpr std::uint8_t right = 1;  // going down
inline constexpr std::uint8_t bottom = 2; // going left
inline constexpr std::uint8_t left = 3;   // going up
}

}
