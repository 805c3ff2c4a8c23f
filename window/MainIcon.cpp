/*
 * Draws the icon pixel by pixel, appending colour and opacity in the same row order so that one
 * index serves both lists.
 */
#include "window/MainIcon.h"

namespace vigia {

namespace {
constexpr int icon_size = 32;
constexpr int transparent_rows = 14;
constexpr int yellow_band = 7; // pixels across a yellow stripe
constexpr int black_band = 3;  // pixels across a black stripe
constexpr ui::Color yellow { 255, 255, 0 };
constexpr ui::Color black { 0, 0, 0 };
}

ui::Icon main_icon()
{
    ui::Icon icon;
    icon.picture = { icon_size, icon_size, {} };
    for (int y = 0; y < icon_size; ++y) {
        for (int x = 0; x < icon_size; ++x) {
            // Equal sums x + y run up to the right: 0 to 6 are yellow, 7 to 9 black, and 10 starts
            // over.
            auto const stripe = (x + y) % (yellow_band + black_band);
            icon.picture.pixels.push_back(stripe < yellow_band ? yellow : black);
            icon.opaque.push_back(y >= transparent_rows);
        }
    }
    return icon;
}

}
