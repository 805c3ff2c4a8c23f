/*
 * Writes a short text header, then three bytes a pixel, row by row from the top.
 */
#pragma once
// A pixel buffer written as a binary PPM file, for the painters.

#include "ui/paint/PixelBuffer.h"

#include <fstream>
#include <stdexcept>
#include <string>

inline void write_ppm(std::string const& path, ui::paint::PixelBuffer const& buffer)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << buffer.width << ' ' << buffer.height << "\n255\n";
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x) {
            auto const pixel = buffer.at(x, y);
            // The pixel's top byte is dropped: 0xffff0000 becomes ff 00 00.
            char const rgb[] { static_cast<char>(pixel >> 16 & 0xff), static_cast<char>(pixel >> 8 & 0xff), static_cast<char>(pixel & 0xff) };
            file.write(rgb, sizeof rgb);
        }
    // A failed open or write leaves the stream failed, so one check after the flush covers them.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}
