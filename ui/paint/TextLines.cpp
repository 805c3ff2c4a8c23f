#include "ui/paint/TextLines.h"

#include <algorithm>
#include <cstddef>

namespace ui::paint {

namespace {

constexpr int tab_stop = 8;                   // characters from one tab stop to the next
constexpr unsigned char control_shift = 0x40; // ^X shows the control character X - 0x40
constexpr unsigned char delete_character = 127;

int characters_in(std::string const& utf8)
{
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

}

TextLines wrap_text(std::string_view text, int width, std::function<int(std::string_view)> const& measure)
{
    // The text ends at its first NUL, as the box's text does where it is
    // handed on as a C string.
    text = text.substr(0, text.find('\0'));
    TextLines result;
    std::size_t p = 0;
    while (p < text.size()) {
        std::string line;
        std::size_t word_end = 0; // in `line`: where the last word that fits ends
        std::size_t word_start = p;
        int line_width = 0;
        for (;; ++p) {
            auto const c = p < text.size() ? static_cast<unsigned char>(text[p]) : 0;
            if (c == 0 || c == ' ' || c == '\n') {
                if (word_start < p) {
                    auto const wider = line_width + measure(std::string_view(line).substr(word_end));
                    if (word_end > 0 && wider > width) {
                        line.resize(word_end);
                        p = word_start;
                        break;
                    }
                    word_end = line.size();
                    line_width = wider;
                }
                if (c == 0)
                    break;
                if (c == '\n') {
                    ++p;
                    break;
                }
                word_start = p + 1;
            }
            if (c == '\t') {
                for (int column = characters_in(line) % tab_stop; column < tab_stop; ++column)
                    line += ' ';
            } else if (c < ' ' || c == delete_character) {
                line += '^';
                line += static_cast<char>(c ^ control_shift);
            } else {
                line += static_cast<char>(c);
            }
        }
        line_width += measure(std::string_view(line).substr(word_end));
        result.widest = std::max(result.widest, line_width);
        result.lines.push_back(std::move(line));
    }
    return result;
}

}
