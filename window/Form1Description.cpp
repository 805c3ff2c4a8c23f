// The main window's stored description.

#include "window/ClockPicture.h"
#include "window/Form1.h"

namespace vigia {

namespace {

// The system's colours, as a classic desktop paints them; a desktop with
// settings of its own (Windows) gives its own.
constexpr ui::Color clBtnFace { 240, 240, 240 };
constexpr ui::Color clWindowText { 0, 0, 0 };

// Component and handler names must match the tables in Form1.cpp letter for letter: a misspelt
// handler is not found, a misspelt component leaves its field null. Intervals are in milliseconds,
// so 3'600'000 is one hour. The label starts at 24, seven pixels right of the 17-pixel picture.
ui::FormDescription make_description()
{
    return {
        .name = "Form1",
        .position = { 0, 0 },
        .border_style = ui::BorderStyle::none,
        .client = { 262, 21 },
        .caption = "form1",
        .color = clBtnFace,
        .font = { "MS Sans Serif", -11, clWindowText },
        .system_color = ui::SystemColor::button_face,
        .system_font_color = ui::SystemColor::window_text,
        .pixels_per_inch = 96,
        .text_height = 13,
        .components = {
            ui::ImageDescription { "fundo", { 0, 0, 17, 17 }, &clock_picture() },
            ui::LabelDescription { "Label1", { 24, 0, 55, 13 }, "Contando..." },
            ui::TimerDescription { "Timer1", 3'600'000, "Timer1Timer" },
            ui::TimerDescription { "timeranda", 100, "timerandaTimer" },
            ui::TimerDescription { "timertempo", {}, "timertempoTimer" },
            ui::TimerDescription { "Timerpagina", 5000, "TimerpaginaTimer" },
        },
    };
}

}

ui::FormDescription const& TForm1::description()
{
    // Built on the first call and kept until exit, so the reference stays valid; the clock picture
    // it points to is static too.
    static ui::FormDescription const stored = make_description();
    return stored;
}

}
