#pragma once
// Text through fontconfig and FreeType, composited into pixel buffers. A
// family is matched, loaded, hinted and rendered with the settings fontconfig
// and the desktop's text settings give (as Xft, the font library of X
// programs, applies them), and laid over the pixels as the X server's
// renderer does, so a line has the same pixels on either desktop. One FreeType face is open per font file, one size per typeface,
// and only a few glyphs are kept. Fontconfig's configuration is needed only
// to choose a typeface's font: it is let go when asked, and at the end.

#include "ui/Types.h"
#include "ui/paint/DeviceScale.h"
#include "ui/paint/PixelBuffer.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui::paint {

// A family as fontconfig names it, at a size in pixels.
struct Typeface {
    std::string family;
    int pixel_size { 0 };
    bool operator==(Typeface const&) const = default;
};

// A line's extent above and below its baseline.
struct LineMetrics {
    int ascent { 0 };
    int descent { 0 };
    int height() const { return ascent + descent; }
};

struct FontSettings;

class TextRenderer {
public:
    // With the desktop's text settings, where it publishes any.
    TextRenderer();
    explicit TextRenderer(FontSettings const&);
    ~TextRenderer();
    TextRenderer(TextRenderer const&) = delete;
    TextRenderer& operator=(TextRenderer const&) = delete;

    // The width of the text and the height of its line in a form's font, in
    // logical pixels (the font at scale 1).
    Extent measure(Font const&, std::string_view text);
    // The typeface a form's font is drawn in at an output scale: its size
    // at scale 1 times the scale, to the nearest pixel.
    Typeface typeface(Font const&, DeviceScale);

    // The same in a typeface's own pixels.
    Extent measure(Typeface const&, std::string_view text);
    LineMetrics metrics(Typeface const&);
    // Draws one line with the top of the line at `at`, in buffer pixels,
    // clipped to `clip` and to the buffer.
    void draw(PixelBuffer const&, Rect clip, Point at, Typeface const&, Color, std::string_view text);

    // Lets fontconfig's configuration go, and the memory freed with it,
    // when a font has been chosen since it last went: the typefaces chosen
    // are drawn on without it, and choosing another loads it again.
    void release_font_configuration();

private:
    struct Library;
    struct Loaded;
    Loaded& load(Typeface const&);
    std::string const& family_for(std::string const& name);

    std::unique_ptr<Library> m_library;
    std::unique_ptr<FontSettings const> m_settings;
    bool m_configuration_loaded { false };
};

}
