// The box drawn by the program itself: laid out as the X desktop's box, the
// button inside it where a click is taken, the pressed and the focused button
// drawn differently, the error icon only where asked for, and the picture at
// scale two twice as large. (Its pixels are held against the X desktop's box
// by tests/x11/wayland_box_pixels_match.sh.)

#include "ui/paint/BoxPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui::paint::BoxPicture;
using ui::paint::PixelBuffer;
using ui::paint::TextRenderer;

ui::BoxRequest const reminder { "Já passou uma hora!", "Levante-se e descanse um pouco.", ui::BoxIcon::none, true };
ui::BoxRequest const error { "Application Error", "Access violation at address 00401A2B in module 'vigia-pausa'.", ui::BoxIcon::error, false };

struct Painted {
    std::vector<std::uint32_t> pixels;
    PixelBuffer buffer;
    Painted(BoxPicture const& box, int scale, bool pressed, bool focused = false)
        : pixels(static_cast<std::size_t>(box.size().width * scale * box.size().height * scale))
        , buffer { pixels.data(), box.size().width * scale, box.size().height * scale, box.size().width * scale }
    {
        box.paint(buffer, scale, pressed, focused);
    }
    std::uint32_t at(int x, int y) const { return buffer.at(x, y); }
};

bool inside(ui::Rect inner, ui::Extent outer)
{
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= outer.width && inner.bottom() <= outer.height && !inner.empty();
}

TEST(BoxPicture, TheButtonLiesInsideTheBoxAtEveryResolution)
{
    TextRenderer text;
    for (auto const ppi : { 96, 120, 144, 192 }) {
        for (auto const* request : { &reminder, &error }) {
            BoxPicture const box(*request, text, ppi);
            SCOPED_TRACE(std::to_string(ppi) + " ppi, " + request->caption);
            EXPECT_TRUE(inside(box.ok_button(), box.size()));
            EXPECT_EQ(box.ok_button().width, ppi * 80 / 96);
            // Centred across the box, at its foot.
            EXPECT_LE(std::abs(box.ok_button().left * 2 + box.ok_button().width - box.size().width), 1);
            EXPECT_GT(box.ok_button().top, box.size().height / 2);
        }
    }
}

// Pixels that differ between two paintings of a box, inside its button and
// outside it.
struct Changes {
    int inside { 0 };
    int outside { 0 };
};
Changes changes(BoxPicture const& box, Painted const& a, Painted const& b)
{
    Changes found;
    auto const button = box.ok_button();
    for (int y = 0; y < box.size().height; ++y)
        for (int x = 0; x < box.size().width; ++x) {
            bool const in_button = x >= button.left && x < button.right() && y >= button.top && y < button.bottom();
            (in_button ? found.inside : found.outside) += a.at(x, y) != b.at(x, y);
        }
    return found;
}

TEST(BoxPicture, ThePressedAndTheFocusedButtonChangeOnlyTheButton)
{
    TextRenderer text;
    BoxPicture const box(reminder, text, 96);
    Painted const up(box, 1, false, false);
    for (auto const& [pressed, focused] : { std::pair { true, false }, std::pair { false, true }, std::pair { true, true } }) {
        SCOPED_TRACE(std::string(pressed ? "pressed" : "raised") + (focused ? ", focused" : ""));
        auto const found = changes(box, up, Painted(box, 1, pressed, focused));
        // The edge changes all round; the focus mark is a dotted line round it.
        EXPECT_GT(found.inside, box.ok_button().width);
        EXPECT_EQ(found.outside, 0);
    }
    EXPECT_GT(changes(box, Painted(box, 1, true, false), Painted(box, 1, true, true)).inside, box.ok_button().width);
}

TEST(BoxPicture, TheBodyLiesBelowTheTitleAndHoldsTheButton)
{
    TextRenderer text;
    BoxPicture const box(error, text, 96);
    auto const body = box.body();
    EXPECT_TRUE(inside(body, box.size()));
    EXPECT_GT(body.top, 10); // below the title band
    auto const button = box.ok_button();
    EXPECT_TRUE(button.left >= body.left && button.right() <= body.right() && button.top >= body.top && button.bottom() <= body.bottom());
}

// The error icon's red, counted over the whole box.
int red_pixels(Painted const& painted)
{
    int count = 0;
    for (auto const pixel : painted.pixels)
        count += pixel == 0xffcc0000u;
    return count;
}

TEST(BoxPicture, TheErrorIconShowsOnlyOnErrorBoxes)
{
    TextRenderer text;
    BoxPicture const with_icon(error, text, 96);
    BoxPicture const without(reminder, text, 96);
    // A disc 32 across less its cross: most of pi x 16 x 16.
    EXPECT_GT(red_pixels(Painted(with_icon, 1, false)), 600);
    EXPECT_EQ(red_pixels(Painted(without, 1, false)), 0);
    EXPECT_GT(red_pixels(Painted(with_icon, 2, false)), 4 * 600);
}

TEST(BoxPicture, LongTextIsWrappedWithinTheWidestLine)
{
    TextRenderer text;
    std::string long_text;
    for (int i = 0; i < 40; ++i)
        long_text += "palavra ";
    BoxPicture const one_line({ "c", "palavra", ui::BoxIcon::none, true }, text, 96);
    BoxPicture const wrapped({ "c", long_text, ui::BoxIcon::none, true }, text, 96);
    // No wider than the widest text and its margins allow, and taller.
    EXPECT_LE(wrapped.size().width, 640 + 2 * 12 + 2);
    EXPECT_GT(wrapped.size().height, one_line.size().height);
    EXPECT_EQ(one_line.size().width, 180 + 2); // the narrowest box and its frame
}

TEST(BoxPicture, PaintsEveryPixelOfItsBufferAtScaleTwo)
{
    TextRenderer text;
    BoxPicture const box(reminder, text, 96);
    Painted const painted(box, 2, false);
    for (auto const pixel : painted.pixels)
        ASSERT_EQ(pixel >> 24, 0xffu) << "a pixel was left unpainted";
}

}
