// Loaded with LD_PRELOAD: an address written alone ("%p") is always written
// as fixed_address, so a text that names a code address (the start-up error
// box's) is the same in every run and every build; everything else is
// formatted as usual.

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr char const fixed_address[] = "0x5581f3a4c2b7";

bool address_alone(char const* format)
{
    return std::strcmp(format, "%p") == 0;
}

int write_fixed(char* text, std::size_t size)
{
    constexpr std::size_t length = sizeof fixed_address - 1;
    if (size > 0) {
        auto const copied = size - 1 < length ? size - 1 : length;
        std::memcpy(text, fixed_address, copied);
        text[copied] = '\0';
    }
    return static_cast<int>(length);
}

}

extern "C" int snprintf(char* text, std::size_t size, char const* format, ...)
{
    if (address_alone(format))
        return write_fixed(text, size);
    va_list arguments;
    va_start(arguments, format);
    int const written = std::vsnprintf(text, size, format, arguments);
    va_end(arguments);
    return written;
}

// The same call in a program built with _FORTIFY_SOURCE.
extern "C" int __snprintf_chk(char* text, std::size_t size, int, std::size_t, char const* format, ...)
{
    if (address_alone(format))
        return write_fixed(text, size);
    va_list arguments;
    va_start(arguments, format);
    int const written = std::vsnprintf(text, size, format, arguments);
    va_end(arguments);
    return written;
}
