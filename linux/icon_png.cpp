// Writes the program's icon as a PNG file of the given size, scaled from the
// icon built into the program by nearest neighbour, for the desktop's icon
// theme. The picture goes into stored (uncompressed) deflate blocks, so no
// compression library is needed.
// Usage: icon_png SIZE FILE

#include "window/MainIcon.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> png_signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr std::uint8_t bits_per_channel = 8;
constexpr std::uint8_t colour_type_rgba = 6;
constexpr std::uint8_t row_filter_none = 0;
constexpr std::uint8_t alpha_opaque = 255;
constexpr std::uint8_t alpha_transparent = 0;
// zlib stream header: deflate with a 32 KiB window, no dictionary; the two
// bytes read as a multiple of 31, as the format asks.
constexpr std::array<std::uint8_t, 2> zlib_header { 0x78, 0x01 };
constexpr std::size_t stored_block_limit = 65535; // the most one stored block holds
constexpr std::uint8_t stored_block = 0;          // block type bits 00; bit 0 marks the last
constexpr std::uint32_t adler_modulus = 65521;
constexpr std::uint32_t crc_polynomial = 0xedb88320; // CRC-32, reflected
constexpr int largest_size = 1024;                   // beyond any icon theme's sizes

constexpr std::array<std::uint32_t, 256> crc_table = [] {
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        auto c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? crc_polynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(Bytes const& bytes)
{
    std::uint32_t c = 0xffffffff;
    for (auto byte : bytes)
        c = crc_table[(c ^ byte) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffff;
}

std::uint32_t adler32(Bytes const& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (auto byte : bytes) {
        a = (a + byte) % adler_modulus;
        b = (b + a) % adler_modulus;
    }
    return (b << 16) | a;
}

void put_big_endian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_little_endian_16(Bytes& out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

// A chunk: length, type, data, and the CRC of type and data.
void put_chunk(Bytes& out, char const (&type)[5], Bytes const& data)
{
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    put_big_endian(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), typed.begin(), typed.end());
    put_big_endian(out, crc32(typed));
}

// A zlib stream of stored deflate blocks.
Bytes zlib_stored(Bytes const& raw)
{
    Bytes out(zlib_header.begin(), zlib_header.end());
    std::size_t offset = 0;
    do {
        auto const length = std::min(stored_block_limit, raw.size() - offset);
        bool const last = offset + length == raw.size();
        out.push_back(static_cast<std::uint8_t>(stored_block | (last ? 1 : 0)));
        put_little_endian_16(out, length);
        put_little_endian_16(out, ~length & 0xffff);
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
            raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    put_big_endian(out, adler32(raw));
    return out;
}

// The icon's rows at SIZE × SIZE, each a filter byte then RGBA pixels: every
// pixel takes the source pixel under its centre.
Bytes scaled_rows(ui::Icon const& icon, int size)
{
    auto const source = [&](int at, int extent) { return (2 * at + 1) * extent / (2 * size); };
    Bytes rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back(row_filter_none);
        auto const source_y = source(y, icon.picture.height);
        for (int x = 0; x < size; ++x) {
            auto const index = static_cast<std::size_t>(source_y * icon.picture.width + source(x, icon.picture.width));
            auto const colour = icon.picture.pixels[index];
            rows.insert(rows.end(), { colour.red, colour.green, colour.blue, icon.opaque[index] ? alpha_opaque : alpha_transparent });
        }
    }
    return rows;
}

Bytes png(ui::Icon const& icon, int size)
{
    Bytes header;
    put_big_endian(header, static_cast<std::uint32_t>(size));
    put_big_endian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), { bits_per_channel, colour_type_rgba, 0, 0, 0 }); // deflate, adaptive filters, not interlaced

    Bytes out(png_signature.begin(), png_signature.end());
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", zlib_stored(scaled_rows(icon, size)));
    put_chunk(out, "IEND", {});
    return out;
}

}

int main(int argc, char** argv)
{
    int size = 0;
    if (argc == 3) {
        try {
            size = std::stoi(argv[1]);
        } catch (std::exception const&) {
        }
    }
    if (size < 1 || size > largest_size) {
        std::fprintf(stderr, "usage: icon_png SIZE FILE (SIZE from 1 to %d)\n", largest_size);
        return 2;
    }
    auto const bytes = png(vigia::main_icon(), size);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
