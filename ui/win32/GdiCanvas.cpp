/*
 * Draws fills, pictures and text through GDI on a device context it borrows. A brush lives for a
 * single fill, while font handles come from the shared Win32Fonts and stay its property.
 */
#include "ui/win32/GdiCanvas.h"

#include "runtime/windows/WideText.h"
#include "ui/win32/Win32Fonts.h"

#include <cstdint>
#include <vector>

namespace ui::win32 {

namespace {
constexpr WORD bits_per_pixel = 32;

COLORREF colour_of(Color colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}
}

GdiCanvas::GdiCanvas(HDC dc, Win32Fonts& fonts) : m_dc(dc), m_fonts(fonts) { }

void GdiCanvas::fill(Rect area, Color colour)
{
    // FillRect leaves out the right and bottom edges: a left of 10 and a right of 15 paint columns
    // 10 to 14.
    RECT const rect { area.left, area.top, area.right(), area.bottom() };
    HBRUSH const brush = ::CreateSolidBrush(colour_of(colour));
    ::FillRect(m_dc, &rect, brush);
    ::DeleteObject(brush);
}

void GdiCanvas::draw_picture(Point at, Picture const& picture)
{
    // The pixels as a top-down 32-bit device-independent bitmap.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(picture.pixels.size());
    // Each pixel becomes 0x00RRGGBB, the reverse of a COLORREF's order: red 255, green 128, blue 0
    // gives 0xFF8000. At four bytes a pixel the rows need no padding.
    for (auto const& colour : picture.pixels)
        pixels.push_back(static_cast<std::uint32_t>(colour.red) << 16U | static_cast<std::uint32_t>(colour.green) << 8U
            | colour.blue);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits_per_pixel;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(m_dc, at.x, at.y, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height), 0, 0,
        0, static_cast<UINT>(picture.height), pixels.data(), &info, DIB_RGB_COLORS);
}

void GdiCanvas::draw_text(Point at, Font const& font, std::string_view text)
{
    auto const wide = runtime::windows::to_wide(text);
    // The previous font is selected again at the end, because Win32Fonts deletes this one later
    // and a font must not be deleted while a context holds it.
    HGDIOBJ const old = ::SelectObject(m_dc, m_fonts.font(font));
    ::SetBkMode(m_dc, TRANSPARENT);
    ::SetTextColor(m_dc, colour_of(font.color));
    ::SetTextAlign(m_dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    ::TextOutW(m_dc, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
    ::SelectObject(m_dc, old);
}

}
