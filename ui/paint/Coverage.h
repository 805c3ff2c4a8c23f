#pragma once
// How much of each pixel of an area text covers, 0 to 255: one value a
// pixel for greyscale text, or one a subpixel for subpixel text (red, green
// and blue, with the green standing for the pixel's own, as the X server's
// glyphs have it). Held as a pixman image, the form in which it is laid
// over a buffer's pixels (PixelBuffer.h's `over`); a glyph's coverage is
// added into a line's, saturating, as the X server adds a line's glyphs.

#include "ui/Types.h"

#include <cstdint>

union pixman_image;

namespace ui::paint {

class Coverage {
public:
    // An area nothing covers yet.
    Coverage(Extent, bool subpixels);
    ~Coverage();
    Coverage(Coverage&&) noexcept;
    Coverage& operator=(Coverage&&) noexcept;
    Coverage(Coverage const&) = delete;
    Coverage& operator=(Coverage const&) = delete;

    Extent size() const { return m_size; }
    bool subpixels() const { return m_subpixels; }

    // One pixel's coverage: all channels the same (greyscale), or one a
    // subpixel (kept as the grey's green where the area has no subpixels).
    void set(int x, int y, std::uint8_t all);
    void set(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Adds another area's coverage with its top-left corner at `at`, each
    // channel saturating at 255, clipped to this area.
    void add(Coverage const&, Point at);

    pixman_image* image() const { return m_image; }

private:
    Extent m_size;
    bool m_subpixels { false };
    pixman_image* m_image { nullptr };
};

}
