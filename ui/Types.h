#pragma once
// Plain values shared by the class library and its backends.

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct Point {
    int x { 0 };
    int y { 0 };
    bool operator==(Point const&) const = default;
};

struct Extent {
    int width { 0 };
    int height { 0 };
    bool operator==(Extent const&) const = default;
};

struct Rect {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(Rect const&) const = default;
};

struct Color {
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };
    bool operator==(Color const&) const = default;
};

// The colours of the system's settings a form can stand for; each desktop
// says what they are, and one without such settings keeps the form's own.
enum class SystemColor { button_face, window_text };

// A font as a form stores it: a face name and a height in pixels; a negative
// height is the height of the characters without the internal leading.
struct Font {
    std::string name { "MS Sans Serif" };
    int height { -11 };
    Color color {};
    bool operator==(Font const&) const = default;
};

// A picture as rows of pixels, top row first.
struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<Color> pixels {};
};

// The program's icon: a picture whose transparent pixels are marked.
struct Icon {
    Picture picture {};
    std::vector<bool> opaque {};
};

struct ScreenInfo {
    int width { 0 };
    int height { 0 };
    int pixels_per_inch { 96 };
};

// The pixels per inch a screen is laid out for lie between these, whatever
// a desktop setting or a screen's claimed size says: below half the usual
// 96 a line of text has too few pixels to be read, and ten times it is
// beyond any desktop's scaling (three times the text on a screen scaled
// three times is 864), yet keeps a box's picture to tens of megabytes.
inline constexpr int lowest_pixels_per_inch = 48;
inline constexpr int highest_pixels_per_inch = 960;

}
