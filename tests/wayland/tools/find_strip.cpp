// Finds the program's windows on a screenshot by their pixels.
//
//   find_strip IMAGE.ppm [EARLIER.ppm] SCALE WINDOW-COLOUR LETTER=RRGGBB... -- ROW...
//
// The ROWs (one letter a pixel, coloured by the LETTER=RRGGBB pairs) are the
// clock picture at the strip's left end; on an output at SCALE each of its
// pixels is a SCALE x SCALE block. Prints, in logical pixels (the image's
// divided by SCALE):
//   strip X Y WIDTH HEIGHT FINE   for each place the picture shows: the strip
//       around it measured by its WINDOW-COLOUR (along its bottom row and down
//       its first column), and FINE, the number of SCALE x SCALE blocks in
//       it that are not of one colour (detail finer than a logical pixel)
//   centre X Y WIDTH HEIGHT       given an EARLIER screenshot, when the pixel
//       at the centre changed since: the run of changed pixels through it
//       along its row and its column (a box that came up centred)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Pixel = std::uint32_t; // 0xRRGGBB

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Rectangle {
    int x, y, width, height;
};

[[noreturn]] void die(std::string const& message)
{
    std::cerr << "find_strip: " << message << '\n';
    std::exit(2);
}

// A binary PPM (P6, 8 bits a channel), as grim -t ppm writes it.
Image read_ppm(char const* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    Image image;
    in >> magic >> image.width >> image.height >> max;
    if (!in || magic != "P6" || max != 255 || image.width <= 0 || image.height <= 0)
        die(std::string(path) + " is not an 8-bit P6 image");
    in.get();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(image.width * image.height * 3));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        die(std::string(path) + " is cut short");
    image.pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        image.pixels.push_back(Pixel(bytes[i]) << 16 | Pixel(bytes[i + 1]) << 8 | bytes[i + 2]);
    return image;
}

Pixel parse_colour(std::string const& text)
{
    return static_cast<Pixel>(std::stoul(text, nullptr, 16));
}

bool picture_at(Image const& image, std::vector<std::vector<Pixel>> const& picture, int scale, int x, int y)
{
    for (std::size_t row = 0; row < picture.size(); ++row)
        for (std::size_t column = 0; column < picture[row].size(); ++column)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (image.at(x + static_cast<int>(column) * scale + dx, y + static_cast<int>(row) * scale + dy)
                        != picture[row][column])
                        return false;
    return true;
}

int fine_blocks(Image const& image, Rectangle const& strip, int scale)
{
    int fine = 0;
    for (int y = strip.y; y + scale <= strip.y + strip.height; y += scale)
        for (int x = strip.x; x + scale <= strip.x + strip.width; x += scale) {
            bool one_colour = true;
            for (int dy = 0; dy < scale && one_colour; ++dy)
                for (int dx = 0; dx < scale && one_colour; ++dx)
                    one_colour = image.at(x + dx, y + dy) == image.at(x, y);
            fine += one_colour ? 0 : 1;
        }
    return fine;
}

std::vector<Rectangle> find_strips(
    Image const& image, std::vector<std::vector<Pixel>> const& picture, int scale, Pixel window_colour)
{
    int const picture_width = static_cast<int>(picture[0].size()) * scale;
    int const picture_height = static_cast<int>(picture.size()) * scale;
    std::vector<Rectangle> strips;
    for (int y = 0; y + picture_height <= image.height; ++y)
        for (int x = 0; x + picture_width <= image.width; ++x) {
            if (image.at(x, y) != picture[0][0] || !picture_at(image, picture, scale, x, y))
                continue;
            int right = x;
            int const bottom_row = y + picture_height;
            while (bottom_row < image.height && right < image.width && image.at(right, bottom_row) == window_colour)
                ++right;
            int bottom = bottom_row;
            while (bottom < image.height && image.at(x, bottom) == window_colour)
                ++bottom;
            strips.push_back({ x, y, right - x, bottom - y });
        }
    return strips;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        die("usage: find_strip IMAGE.ppm [EARLIER.ppm] SCALE WINDOW-COLOUR LETTER=RRGGBB... -- ROW...");
    Image const image = read_ppm(argv[1]);
    int argument = 2;
    char const* earlier_path = nullptr;
    if (std::string(argv[argument]).ends_with(".ppm"))
        earlier_path = argv[argument++];
    int const scale = std::atoi(argv[argument++]);
    if (scale < 1)
        die("the scale must be a whole number from 1");
    Pixel const window_colour = parse_colour(argv[argument++]);
    std::map<char, Pixel> palette;
    for (; argument < argc && std::string(argv[argument]) != "--"; ++argument) {
        std::string const pair = argv[argument];
        if (pair.size() != 8 || pair[1] != '=')
            die("a palette entry is LETTER=RRGGBB, not " + pair);
        palette[pair[0]] = parse_colour(pair.substr(2));
    }
    std::vector<std::vector<Pixel>> picture;
    for (++argument; argument < argc; ++argument) {
        std::vector<Pixel> row;
        for (char const letter : std::string(argv[argument])) {
            auto const colour = palette.find(letter);
            if (colour == palette.end())
                die(std::string("no colour for the letter ") + letter);
            row.push_back(colour->second);
        }
        picture.push_back(row);
    }
    if (picture.empty())
        die("no picture rows");
    std::vector<Rectangle> strips = find_strips(image, picture, scale, window_colour);
    for (auto const& strip : strips)
        std::printf("strip %d %d %d %d %d\n", strip.x / scale, strip.y / scale, strip.width / scale,
            strip.height / scale, fine_blocks(image, strip, scale));
    if (!earlier_path)
        return 0;
    Image const earlier = read_ppm(earlier_path);
    if (earlier.width != image.width || earlier.height != image.height)
        die("the two screenshots differ in size");
    auto const changed = [&](int x, int y) { return image.at(x, y) != earlier.at(x, y); };
    int const centre_x = image.width / 2;
    int const centre_y = image.height / 2;
    if (!changed(centre_x, centre_y))
        return 0;
    int left = centre_x, right = centre_x, top = centre_y, bottom = centre_y;
    while (left > 0 && changed(left - 1, centre_y))
        --left;
    while (right + 1 < image.width && changed(right + 1, centre_y))
        ++right;
    while (top > 0 && changed(centre_x, top - 1))
        --top;
    while (bottom + 1 < image.height && changed(centre_x, bottom + 1))
        ++bottom;
    std::printf("centre %d %d %d %d\n", left / scale, top / scale, (right + 1 - left) / scale, (bottom + 1 - top) / scale);
}
