#pragma once
// Fonts of the system, made once per face and height: a negative height is
// the height of the characters, a positive one that of the whole cell.

#include "ui/Types.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

namespace ui::win32 {

class Win32Fonts {
public:
    Win32Fonts() = default;
    ~Win32Fonts();
    Win32Fonts(Win32Fonts const&) = delete;
    Win32Fonts& operator=(Win32Fonts const&) = delete;

    HFONT font(Font const&);
    // The text's extent as the system measures it in that font.
    Extent measure(Font const&, std::string_view text);

private:
    std::map<std::pair<std::string, int>, HFONT> m_fonts;
};

}
