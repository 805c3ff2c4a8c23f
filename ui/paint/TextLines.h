#pragma once
// A box's text in lines, broken at each newline, and before the word that would take a line past the
// width (a word wider than that gets a line of its own, too wide); tabs
// become spaces to the next multiple of eight characters, other control
// characters show as ^X. The text ends at its first NUL, if it holds one.

#include "ui/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::paint {

struct TextLines {
    std::vector<std::string> lines;
    int widest { 0 }; // the widest line's width
};

TextLines wrap_text(std::string_view text, int width, std::function<int(std::string_view)> const& measure);

}
