// The strip creeps clockwise round the screen's edges, a step a tick,
// turning at fixed margins from the right and bottom edges. A step that the
// desktop refused or cut short (a window manager keeping windows inside its
// work area, beside a panel) counts as reaching that leg's edge: the strip
// turns there and goes on round the area the desktop allows.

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

// The strip stands where the step asked it to be across the leg, and got
// less far than asked along it (not at all included). A move by someone
// else is not taken for that: it changes the place across the leg, or goes
// at least as far as the step, or backwards.
bool cut_short(TForm1::CrawlStep const& step, ui::Point now)
{
    bool const along_x = step.from.y == step.to.y;
    int const asked = along_x ? step.to.x - step.from.x : step.to.y - step.from.y;
    int const made = along_x ? now.x - step.from.x : now.y - step.from.y;
    bool const kept_across = along_x ? now.y == step.to.y : now.x == step.to.x;
    int const direction = asked < 0 ? -1 : 1;
    return asked != 0 && kept_across && made * direction >= 0 && made * direction < asked * direction;
}

}

void TForm1::timerandaTimer(ui::TObject*)
{
    // The window is reached through Form1, and the screen is asked afresh
    // every tick: it may have changed size, and others may have moved the window.
    auto& form = *Form1;
    ui::Point const now { form.Left(), form.Top() };
    // The leg whose edge the desktop drew, if it held the last step back
    // (the strip still goes the way it went for that step).
    int const held_on_leg = form.last_crawl_step && cut_short(*form.last_crawl_step, now) ? sentido : -1;

    auto const width = ui::Screen->Width();
    if ((now.x >= width - right_margin || held_on_leg == crawl_leg::top) && sentido == crawl_leg::top)
        sentido = crawl_leg::right;
    auto const height = ui::Screen->Height();
    if ((now.y >= height - bottom_margin || held_on_leg == crawl_leg::right) && sentido == crawl_leg::right)
        sentido = crawl_leg::bottom;
    if ((now.x <= 0 || held_on_leg == crawl_leg::bottom) && sentido == crawl_leg::bottom)
        sentido = crawl_leg::left;
    if ((now.y <= 0 || held_on_leg == crawl_leg::left) && sentido == crawl_leg::left)
        sentido = crawl_leg::top;

    ui::Point to = now;
    switch (sentido) {
    case crawl_leg::top:
        to.x += crawl_step;
        form.SetLeft(to.x);
        break;
    case crawl_leg::right:
        to.y += crawl_step;
        form.SetTop(to.y);
        break;
    case crawl_leg::bottom:
        to.x -= crawl_step;
        form.SetLeft(to.x);
        break;
    case crawl_leg::left:
        to.y -= crawl_step;
        form.SetTop(to.y);
        break;
    }
    form.last_crawl_step = CrawlStep { now, to };
}

}
