#pragma once
// Fonts as forms store them, turned into what fontconfig has: the face asked
// for if installed, else the first installed face drawn to its metrics, else
// the desktop's sans face; and the pixel size for a stored height. The
// painter's text (TextRenderer) is drawn from this choice.

#include <functional>
#include <string>

namespace ui::fontconfig {

// The installed family that stands for a face name.
std::string installed_family(std::string const& name);

// The pixel size of a font stored with no height.
inline constexpr int normal_pixel_size = 14;

// The pixel size for a font's stored height: a negative height is the
// characters' height, the pixel size itself; a positive one is the line's
// height, the largest size whose line (as `line_height` gives it for a
// size) fits; zero is the normal size.
int pixel_size_for_height(int height, std::function<int(int size)> const& line_height);

}
