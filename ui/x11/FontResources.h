#pragma once
// The text settings an X desktop publishes for its programs, as resources
// (the RESOURCE_MANAGER property its settings daemon or xrdb writes):
// Xft.dpi, Xft.antialias, Xft.hinting, Xft.hintstyle, Xft.rgba and
// Xft.lcdfilter, read as Xft, the font library of X programs,
// reads them. Xft.dpi is read here alone, and bounded to the resolutions a
// screen is laid out for.

#include "ui/paint/FontMatch.h"

#include <X11/Xlib.h>

namespace ui::x11 {

paint::FontSettings font_resources(Display*);

}
