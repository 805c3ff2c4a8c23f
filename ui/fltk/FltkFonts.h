#pragma once
// Fonts as forms store them (a face name and a height in pixels, negative
// for the height of the characters, positive for the height of the line)
// drawn through FLTK in the family and size fontconfig's choice gives.

#include "ui/Types.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace ui::fltk {

class FltkFonts {
public:
    // The width of the text and the height of its line (ascent + descent).
    Extent measure(Font const&, std::string_view text);
    // Draws one line with the top of the line at `at`, in the current drawing context.
    void draw(Point at, Font const&, std::string_view text);

private:
    // Makes the font current for FLTK's measuring and drawing.
    void select(Font const&);
    int face_for(std::string const& name);
    int size_for(int face, int height);

    std::map<std::string, int> m_faces;            // face name -> FLTK font index
    std::map<std::pair<int, int>, int> m_sizes;   // (index, line height) -> pixel size
    int m_registered { 0 }; // faces registered with FLTK so far
};

}
