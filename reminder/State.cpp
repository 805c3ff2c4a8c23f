/*
 * Gives the crawl direction and the elapsed count their single definitions.
 */
#include "reminder/State.h"

namespace vigia {

std::uint8_t sentido = 0;
std::uint8_t segundos = 0;
std::uint8_t minutos = 0;
std::uint8_t horas = 0;

}
