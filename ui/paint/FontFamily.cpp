#include "ui/paint/FontFamily.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace ui::fontconfig {

namespace {

// Faces drawn to the same metrics as the one forms ask for, best first.
constexpr std::array<char const*, 3> same_metrics_faces { "Microsoft Sans Serif", "Arial", "Liberation Sans" };
// What the desktop calls its sans face.
constexpr char const* desktop_sans = "sans-serif";

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

// Lists fonts instead of matching one, because FcFontMatch falls back to another family when the
// one asked for is missing.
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
    // FcFontMatch needs both substitutions done first; the configuration's rules are what turn the
    // generic name into real families.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match { FcFontMatch(nullptr, pattern.get(), &result) };
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return desktop_sans;
    // The string belongs to the match, so it is copied into the result before the match is
    // destroyed.
    return reinterpret_cast<char const*>(family);
}

}

std::string installed_family(std::string const& name)
{
    if (family_installed(name.c_str()))
        return name;
    for (auto const* family : same_metrics_faces) {
        if (family_installed(family))
            return family;
    }
    return desktop_sans_family();
}

int pixel_size_for_height(int height, std::function<int(int size)> const& line_height)
{
    if (height < 0)
        return -height;
    if (height == 0)
        return normal_pixel_size;
    // Line height grows roughly in step with size, so one measurement gives an estimate and the
    // loops correct it. If lines are 1.2 times the size, rounded up, a height of 16 measures 20
    // and the estimate is 12 (256 / 20 = 12.8); the answer is 13, whose line is 16, while 14's is
    // 17.
    auto const line_at_height = line_height(height);
    auto size = std::max(1, static_cast<int>(std::floor(static_cast<double>(height) * height / line_at_height)));
    while (size > 1 && line_height(size) > height)
        --size;
    while (size < height && line_height(size + 1) <= height)
        ++size;
    return size;
}

}
