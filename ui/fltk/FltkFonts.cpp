#include "ui/fltk/FltkFonts.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace ui::fltk {

namespace {

// Faces drawn to the same metrics as the one forms ask for, best first.
constexpr std::array<char const*, 3> same_metrics_faces { "Microsoft Sans Serif", "Arial", "Liberation Sans" };
// What the desktop calls its sans face.
constexpr char const* desktop_sans = "sans-serif";
// FLTK's Xft face names start with a style letter; a space is regular.
constexpr char regular_style = ' ';

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

bool family_installed(char const* family)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern {
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<FcChar8 const*>(family), static_cast<char*>(nullptr))
    };
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects { FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)) };
    if (!pattern || !objects)
        return false;
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts { FcFontList(nullptr, pattern.get(), objects.get()) };
    return fonts && fonts->nfont > 0;
}

std::string desktop_sans_family()
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern { FcNameParse(reinterpret_cast<FcChar8 const*>(desktop_sans)) };
    if (!pattern)
        return desktop_sans;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match { FcFontMatch(nullptr, pattern.get(), &result) };
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return desktop_sans;
    return reinterpret_cast<char const*>(family);
}

int line_height_at(int face, int size)
{
    fl_font(face, size);
    return fl_height();
}

}

std::string FltkFonts::installed_family(std::string const& name)
{
    if (family_installed(name.c_str()))
        return name;
    for (auto const* family : same_metrics_faces) {
        if (family_installed(family))
            return family;
    }
    return desktop_sans_family();
}

int FltkFonts::face_for(std::string const& name)
{
    if (auto const found = m_faces.find(name); found != m_faces.end())
        return found->second;
    auto const face = FL_FREE_FONT + m_registered++;
    // FLTK keeps the name's pointer: copy it for the life of the process.
    auto const xft_name = regular_style + installed_family(name);
    Fl::set_font(face, strdup(xft_name.c_str()));
    m_faces.emplace(name, face);
    return face;
}

// A negative height is the characters' height: the pixel size itself. A
// positive one is the line's height: the largest size whose line fits it.
int FltkFonts::size_for(int face, int height)
{
    if (height < 0)
        return -height;
    if (height == 0)
        return FL_NORMAL_SIZE;
    auto const key = std::make_pair(face, height);
    if (auto const found = m_sizes.find(key); found != m_sizes.end())
        return found->second;
    auto const line_at_height = line_height_at(face, height);
    auto size = std::max(1, static_cast<int>(std::floor(static_cast<double>(height) * height / line_at_height)));
    while (size > 1 && line_height_at(face, size) > height)
        --size;
    while (size < height && line_height_at(face, size + 1) <= height)
        ++size;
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
    return { static_cast<int>(std::ceil(width)), fl_height() };
}

void FltkFonts::draw(Point at, Font const& font, std::string_view text)
{
    select(font);
    fl_color(font.color.red, font.color.green, font.color.blue);
    fl_draw(text.data(), static_cast<int>(text.size()), at.x, at.y + fl_height() - fl_descent());
}

}
