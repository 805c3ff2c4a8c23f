// Every few seconds the strip's text changes at random among the counting
// word, the elapsed count and the web address.

#include "reminder/State.h"
#include "runtime/Random.h"
#include "window/Form1.h"

#include <string>
#include <string_view>

namespace vigia {

namespace {
// The texts the strip shows in turn (the counter's text is made at the
// moment it is shown).
constexpr std::string_view counting_caption = "Contando...";
constexpr std::string_view web_address = "vigia-pausa.example.org/dicas-para-pausas";
constexpr unsigned caption_choices = 3; // counting, elapsed time, web address
}

void TForm1::TimerpaginaTimer(ui::TObject*)
{
    switch (runtime::random(caption_choices)) {
    case 0:
        Label1->SetCaption(std::string(counting_caption));
        break;
    case 1:
        // Plain decimal, no leading zeros: 0:5:7, 1:0:0.
        Label1->SetCaption(std::to_string(horas) + ":" + std::to_string(minutos) + ":" + std::to_string(segundos));
        break;
    default:
        Label1->SetCaption(std::string(web_address));
        break;
    }
}

}
