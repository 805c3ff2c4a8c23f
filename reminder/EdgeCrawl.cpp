// The strip creeps clockwise round the screen's edges, a step a tick,
// turning at fixed margins from the right and bottom edges.

#include "reminder/State.h"
#include "ui/Screen.h"
#include "window/Form1.h"

namespace vigia {

namespace {
// The distance of one step, and the margins from the right and bottom edges
// of the screen at which the strip turns (fixed pixels, not scaled with the
// window).
constexpr int crawl_step = 10;
constexpr int right_margin = 270;
constexpr int bottom_margin = 44;
}

void TForm1::timerandaTimer(ui::TObject*)
{
    // The window is reached through Form1, and the screen is asked afresh
    // every tick: it may have changed size, and others may have moved the window.
    auto& form = *Form1;
    auto const width = ui::Screen->Width();
    if (form.Left() >= width - right_margin && sentido == 0)
        sentido = 1;
    auto const height = ui::Screen->Height();
    if (form.Top() >= height - bottom_margin && sentido == 1)
        sentido = 2;
    if (form.Left() <= 0 && sentido == 2)
        sentido = 3;
    if (form.Top() <= 0 && sentido == 3)
        sentido = 0;

    switch (sentido) {
    case 0:
        form.SetLeft(form.Left() + crawl_step);
        break;
    case 1:
        form.SetTop(form.Top() + crawl_step);
        break;
    case 2:
        form.SetLeft(form.Left() - crawl_step);
        break;
    case 3:
        form.SetTop(form.Top() - crawl_step);
        break;
    }
}

}
