// The running time, counted in delivered one-second ticks (never read from
// the clock: late or merged ticks make it fall behind).

#include "reminder/State.h"
#include "window/Form1.h"

namespace vigia {

void TForm1::timertempoTimer(ui::TObject*)
{
    if (segundos < 59) {
        ++segundos;
        return;
    }
    segundos = 0;
    if (minutos < 59) {
        ++minutos;
        return;
    }
    minutos = 0;
    horas = static_cast<std::uint8_t>(horas + 1); // 255 wraps to 0
}

}
