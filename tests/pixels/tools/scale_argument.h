#pragma once
// A painter's SCALE argument: whole, or a decimal fraction such as 1.5,
// taken to the nearest 120th as compositors tell scales.

#include "ui/paint/DeviceScale.h"

#include <cmath>
#include <string>

inline ui::paint::DeviceScale scale_argument(std::string const& text)
{
    return ui::paint::DeviceScale::in_120ths(static_cast<int>(std::lround(std::stod(text) * ui::paint::DeviceScale::denominator)));
}
