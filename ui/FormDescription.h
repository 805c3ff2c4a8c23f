#pragma once
// A form's stored description: its own settings, then its components in
// stored order, each with the settings it stores. Values a description does
// not store keep their defaults.

#include "ui/Types.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

enum class BorderStyle { none, sizeable };

struct ImageDescription {
    std::string name;
    Rect bounds;
    Picture const* picture { nullptr };
};

struct LabelDescription {
    std::string name;
    Rect bounds; // as stored; the label measures its caption again
    std::string caption;
};

struct TimerDescription {
    std::string name;
    std::optional<unsigned> interval; // not stored: the default 1000 ms
    std::string on_timer;             // the name of the form's handler
};

using ComponentDescription = std::variant<ImageDescription, LabelDescription, TimerDescription>;

struct FormDescription {
    std::string name;
    Point position;
    BorderStyle border_style { BorderStyle::sizeable }; // stored; every window is drawn without a border
    Extent client;
    std::string caption; // stored; the window's title is the application's
    Color color;
    Font font;
    // The system colours the form's colour and its font's colour stand for,
    // if they do; `color` and `font.color` are then used where the desktop
    // has no such settings.
    std::optional<SystemColor> system_color;
    std::optional<SystemColor> system_font_color;
    int pixels_per_inch { 96 }; // the screen the sizes were laid out for
    int text_height { 13 };     // the height of "0" in the font on that screen
    std::vector<ComponentDescription> components;
};

}
