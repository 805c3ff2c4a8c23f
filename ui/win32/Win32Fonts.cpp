/*
 * Makes GDI fonts on first use and keeps them until this object goes, so callers must neither
 * delete a handle nor use it afterwards. Measuring takes its font from the same store as drawing.
 */
#include "ui/win32/Win32Fonts.h"

#include "runtime/windows/WideText.h"

namespace ui::win32 {

Win32Fonts::~Win32Fonts()
{
    for (auto const& [key, font] : m_fonts)
        ::DeleteObject(font);
}

HFONT Win32Fonts::font(Font const& wanted)
{
    // Colour is not part of the key: the same face and height in red and in black share one
    // handle.
    auto const key = std::make_pair(wanted.name, wanted.height);
    if (auto const found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    HFONT const made = ::CreateFontW(wanted.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
        runtime::windows::to_wide(wanted.name).c_str());
    m_fonts.emplace(key, made);
    return made;
}

Extent Win32Fonts::measure(Font const& wanted, std::string_view text)
{
    HDC const screen = ::GetDC(nullptr);
    // The screen's context is shared, so its old font goes back before the release.
    HGDIOBJ const old = ::SelectObject(screen, font(wanted));
    auto const wide = runtime::windows::to_wide(text);
    SIZE size {};
    ::GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return { size.cx, size.cy };
}

}
