#pragma once
// Device pixels per logical pixel: a whole number, or a fraction in 120ths
// (as compositors tell fractional scales). A length or an edge in logical
// pixels lands on the nearest device pixel (halves away from zero), so
// areas side by side stay side by side; at a whole scale every length is
// simply multiplied.

#include "ui/Scale.h"
#include "ui/Types.h"

namespace ui::paint {

class DeviceScale {
public:
    static constexpr int denominator = 120;

    // A whole scale (below 1 taken as 1).
    constexpr DeviceScale(int whole = 1)
        : m_120ths(denominator * (whole > 1 ? whole : 1))
    {
    }
    // A scale in 120ths (below 1/120 taken as 1).
    static constexpr DeviceScale in_120ths(int numerator)
    {
        DeviceScale scale;
        if (numerator > 0)
            scale.m_120ths = numerator;
        return scale;
    }

    constexpr int numerator() const { return m_120ths; }
    constexpr bool whole() const { return m_120ths % denominator == 0; }
    // The smallest whole scale at least as fine.
    constexpr int rounded_up() const { return (m_120ths + denominator - 1) / denominator; }

    constexpr int pixels(int logical) const { return scale_rounded(logical, m_120ths, denominator); }
    constexpr Point pixels(Point logical) const { return { pixels(logical.x), pixels(logical.y) }; }
    constexpr Extent pixels(Extent logical) const { return { pixels(logical.width), pixels(logical.height) }; }
    // Each edge on its nearest device pixel.
    constexpr Rect pixels(Rect logical) const
    {
        int const left = pixels(logical.left);
        int const top = pixels(logical.top);
        return { left, top, pixels(logical.left + logical.width) - left, pixels(logical.top + logical.height) - top };
    }

    constexpr bool operator==(DeviceScale const&) const = default;

private:
    int m_120ths;
};

}
