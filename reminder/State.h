#pragma once
// The state the behaviours share, living for the whole run, zero at start,
// touched only by the one UI thread.

#include <cstdint>

namespace vigia {

extern std::uint8_t sentido;   // crawl direction: 0 right, 1 down, 2 left, 3 up
extern std::uint8_t segundos;  // elapsed count: seconds 0..59
extern std::uint8_t minutos;   //                minutes 0..59
extern std::uint8_t horas;     //                hours 0..255, then 0 again

}
