/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, calling the system twice per step:
 * to measure, then to fill.
 */
#include "runtime/windows/WideText.h"

#include <windows.h>

namespace runtime::windows {

std::wstring to_wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    auto const size = static_cast<int>(utf8.size());
    // An explicit size means no terminator is counted: the two bytes of "é" give 1.
    int const length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

namespace {

std::string narrow(std::wstring_view wide, unsigned code_page)
{
    // The system call fails on a length of zero.
    if (wide.empty())
        return {};
    auto const size = static_cast<int>(wide.size());
    int const length = ::WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(code_page, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}

std::string to_utf8(std::wstring_view wide)
{
    return narrow(wide, CP_UTF8);
}

std::string to_ansi(std::string_view utf8)
{
    // Goes through UTF-16, which the system's conversions have on one side.
    return narrow(to_wide(utf8), CP_ACP);
}

}
