/*
 * Turns a form's font into an FLTK face index and a pixel size, working each out once and caching
 * it. Measuring and drawing both go through select, so text is drawn at the size it was measured
 * in, and both leave that font current in FLTK.
 */
#include "ui/fltk/FltkFonts.h"

#include "ui/fontconfig/FontFamily.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstring>

namespace ui::fltk {

namespace {

// FLTK's Xft face names start with a style letter; a space is regular.
constexpr char regular_style = ' ';

int line_height_at(int face, int size)
{
    fl_font(face, size);
    return fl_height();
}

}

int FltkFonts::face_for(std::string const& name)
{
    if (auto const found = m_faces.find(name); found != m_faces.end())
        return found->second;
    auto const face = FL_FREE_FONT + m_registered++;
    // FLTK keeps the name's pointer: copy it for the life of the process.
    auto const xft_name = regular_style + fontconfig::installed_family(name);
    Fl::set_font(face, strdup(xft_name.c_str()));
    m_faces.emplace(name, face);
    return face;
}

int FltkFonts::size_for(int face, int height)
{
    auto const key = std::make_pair(face, height);
    if (auto const found = m_sizes.find(key); found != m_sizes.end())
        return found->second;
    // Trying sizes changes FLTK's current font, so select sets the final one only after this
    // returns.
    auto const size = fontconfig::pixel_size_for_height(height, [face](int at) { return line_height_at(face, at); });
    m_sizes.emplace(key, size);
    return size;
}

void FltkFonts::select(Font const& font)
{
    auto const face = face_for(font.name);
    fl_font(face, size_for(face, font.height));
}

Extent FltkFonts::measure(Font const& font, std::string_view text)
{
    select(font);
    auto const width = fl_width(text.data(), static_cast<int>(text.size()));
    // A fractional width is rounded up so the extent covers it: 20.2 becomes 21.
    return { static_cast<int>(std::ceil(width)), fl_height() };
}

void FltkFonts::draw(Point at, Font const& font, std::string_view text)
{
    select(font);
    fl_color(font.color.red, font.color.green, font.color.blue);
    // FLTK draws from the baseline: a height of 14 and a descent of 3 put it 11 below the top.
    fl_draw(text.data(), static_cast<int>(text.size()), at.x, at.y + fl_height() - fl_descent());
}

}
