// Writes the program's icon as a Windows icon file, for the Windows build's
// resources: one 32 × 32 picture with 256 colours (8 bits a pixel, a palette
// of the icon's own colours) and its transparency mask. Runs on the build
// machine.
//
//   write_icon_file OUTPUT.ico

#include "window/MainIcon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int palette_size = 256;
constexpr int file_header_size = 6;
constexpr int directory_entry_size = 16;
constexpr int info_header_size = 40;
constexpr int bits_per_pixel = 8;
constexpr int icon_type = 1;

// Gathers the whole file in memory, least significant byte first, so the output is opened only
// once everything is built and an early error leaves no file behind.
class Bytes {
public:
    void u8(unsigned value) { m_bytes.push_back(static_cast<char>(value & 0xFFU)); }
    void u16(unsigned value)
    {
        // Low byte first, with u8 cutting off the rest: 0x1234 goes out as 34 12.
        u8(value);
        u8(value >> 8U);
    }
    void u32(std::uint32_t value)
    {
        u16(value & 0xFFFFU);
        u16(value >> 16U);
    }
    std::vector<char> const& bytes() const { return m_bytes; }

private:
    std::vector<char> m_bytes;
};

// Rows of a bitmap are padded to a multiple of four bytes.
unsigned row_bytes(int bits) { return static_cast<unsigned>(((bits + 31) / 32) * 4); }

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_icon_file OUTPUT.ico\n");
        return 2;
    }
    auto const icon = vigia::main_icon();
    // The width also serves as the height, so the picture must be square; the mask loop below
    // further needs a multiple of 8.
    int const size = icon.picture.width;

    std::vector<ui::Color> palette;
    std::vector<unsigned> indexes;
    // Colours get their indexes in order of first appearance, and those of transparent pixels
    // count too.
    for (auto const& pixel : icon.picture.pixels) {
        auto found = std::find(palette.begin(), palette.end(), pixel);
        if (found == palette.end()) {
            palette.push_back(pixel);
            // push_back may have moved the storage, so the iterator is taken afresh.
            found = palette.end() - 1;
        }
        indexes.push_back(static_cast<unsigned>(found - palette.begin()));
    }
    // Must come before the resize, which would drop the extra colours and leave indexes pointing
    // past the palette.
    if (palette.size() > palette_size) {
        std::fprintf(stderr, "write_icon_file: the icon has more than 256 colours\n");
        return 1;
    }
    // Fills up to 256 entries, since the sizes and the colour count in the headers assume a full
    // palette.
    palette.resize(palette_size);

    // For 32 pixels: 256 bits make 32 bytes a picture row, and 32 bits make 4 bytes a mask row.
    unsigned const pixel_row = row_bytes(size * bits_per_pixel);
    unsigned const mask_row = row_bytes(size);
    // With size 32: 40 + 1024 + (32 + 4) * 32 = 2216 bytes.
    auto const image_size = static_cast<std::uint32_t>(
        info_header_size + palette_size * 4 + (pixel_row + mask_row) * static_cast<unsigned>(size));

    Bytes out;
    out.u16(0);
    out.u16(icon_type);
    out.u16(1); // one picture
    out.u8(static_cast<unsigned>(size));
    out.u8(static_cast<unsigned>(size));
    out.u8(0); // 256 colours
    out.u8(0);
    out.u16(1); // planes
    out.u16(bits_per_pixel);
    out.u32(image_size);
    // Where the picture starts: 6 + 16 = 22, straight after the only directory entry.
    out.u32(file_header_size + directory_entry_size);

    out.u32(info_header_size);
    out.u32(static_cast<std::uint32_t>(size));
    out.u32(static_cast<std::uint32_t>(size * 2)); // the picture and its mask
    out.u16(1);
    out.u16(bits_per_pixel);
    out.u32(0); // no compression
    out.u32((pixel_row + mask_row) * static_cast<unsigned>(size));
    out.u32(0);
    out.u32(0);
    out.u32(palette_size);
    out.u32(0);
    for (auto const& colour : palette) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
    // Bottom row first, in both the picture and the mask (1 = transparent).
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            auto const at = static_cast<std::size_t>(y * size + x);
            out.u8(icon.opaque[at] ? indexes[at] : 0);
        }
        for (unsigned pad = static_cast<unsigned>(size); pad < pixel_row; ++pad)
            out.u8(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        unsigned bits = 0;
        unsigned written = 0;
        for (int x = 0; x < size; ++x) {
            auto const at = static_cast<std::size_t>(y * size + x);
            // The leftmost pixel ends up in the highest bit: if only the first two of eight are
            // transparent, the byte is 0xC0.
            bits = (bits << 1U) | (icon.opaque[at] ? 0U : 1U);
            if (x % 8 == 7) {
                out.u8(bits);
                bits = 0;
                ++written;
            }
        }
        // Counts on from the bytes already written to the padded length; at 32 pixels the four
        // bytes fill the row and nothing is added.
        for (; written < mask_row; ++written)
            out.u8(0);
    }

    std::ofstream file(argv[1], std::ios::binary);
    file.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
    // If the file could not be opened the stream is already in a failed state, the write does
    // nothing and the exit code is 1.
    return file ? 0 : 1;
}
