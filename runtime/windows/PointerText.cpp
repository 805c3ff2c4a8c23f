// Written by hand, as the C runtime's "%p" writes it (every hex digit of
// the pointer's width, in lower case, no prefix): the C runtime's
// formatting would bring its whole printf along.

#include "runtime/PointerText.h"

#include <cstdint>

namespace runtime {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";
constexpr unsigned bits_per_digit = 4;
constexpr std::uintptr_t digit_mask = 0xF;

}

std::string pointer_text(void const* address)
{
    auto value = reinterpret_cast<std::uintptr_t>(address);
    std::string text(2 * sizeof value, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value >>= bits_per_digit)
        *digit = hex_digits[value & digit_mask];
    return text;
}

}
