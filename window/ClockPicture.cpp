#include "window/ClockPicture.h"

#include <array>
#include <string_view>

namespace vigia {

namespace {

// A round white clock face with a black rim on a light-grey ground: hands at
// twelve and three, a red second hand towards the lower left, dark red hour
// marks (red at six and nine, silver at three), a small black-and-green
// mark below the centre. Top row first.
constexpr int picture_size = 17;
constexpr std::array<std::string_view, picture_size> grid {
    "aaaaaabbbbbaaaaaa",
    "aaaabbcccccbbaaaa",
    "aaabccccbccccbaaa",
    "aabccdccbacdccbaa",
    "abccccccbacccccba",
    "abcdccccbacccdcba",
    "bcccccccbaccccccb",
    "bcccccccbaccccccb",
    "bcecccccbbbbcffcb",
    "bccccccecaaaacccb",
    "bcccccecacccccccb",
    "abcdcecabgbccdcba",
    "abccecabgbbccccba",
    "aabccacccccdccbaa",
    "aaabcccceccccbaaa",
    "aaaabbcccccbbaaaa",
    "aaaaaabbbbbaaaaaa",
};

struct PaletteEntry {
    char letter;
    ui::Color color;
};

constexpr std::array palette {
    PaletteEntry { 'a', { 191, 191, 191 } }, // light grey: the ground and the shadows
    PaletteEntry { 'b', { 0, 0, 0 } },       // black: rim, hands, the mark below the centre
    PaletteEntry { 'c', { 255, 255, 255 } }, // white: the face
    PaletteEntry { 'd', { 127, 0, 0 } },     // dark red: hour marks
    PaletteEntry { 'e', { 255, 0, 0 } },     // red: second hand, the marks at six and nine
    PaletteEntry { 'f', { 192, 192, 192 } }, // silver: the mark at three
    PaletteEntry { 'g', { 0, 128, 0 } },     // green: inside the mark below the centre
};

constexpr ui::Color colour_of(char letter)
{
    for (auto const& entry : palette) {
        if (entry.letter == letter)
            return entry.color;
    }
    return {};
}

ui::Picture make_picture()
{
    ui::Picture picture { picture_size, picture_size, {} };
    picture.pixels.reserve(picture_size * picture_size);
    for (auto const row : grid) {
        for (auto const letter : row)
            picture.pixels.push_back(colour_of(letter));
    }
    return picture;
}

}

ui::Picture const& clock_picture()
{
    static ui::Picture const picture = make_picture();
    return picture;
}

}
