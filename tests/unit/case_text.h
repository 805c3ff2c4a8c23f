#pragma once
// Case tables print their rows as plain ASCII, since the printed value becomes
// part of the test's name: bytes other than letters, digits and a few marks
// are shown as ~ and two hex digits.

#include <ostream>
#include <string>
#include <string_view>

inline std::string case_text(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char const c : text) {
        bool const plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::string_view(" %/.,:_-").find(c) != std::string_view::npos;
        if (plain) {
            shown += c;
        } else {
            auto const byte = static_cast<unsigned char>(c);
            shown += '~';
            shown += hex[byte >> 4U];
            shown += hex[byte & 0xFU];
        }
    }
    return shown.empty() ? std::string("(empty)") : shown;
}
