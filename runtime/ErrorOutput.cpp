/*
 * Passes each part and separator straight to stderr through fwrite, so no joined string is built;
 * failed writes go unreported.
 */
#include "runtime/ErrorOutput.h"

#include <cstdio>

namespace runtime {

namespace {

constexpr std::string_view part_separator = ": ";

void write(std::string_view text) noexcept
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}

void write_error_line(std::initializer_list<std::string_view> parts) noexcept
{
    bool first = true;
    for (auto const part : parts) {
        if (!first)
            write(part_separator);
        first = false;
        write(part);
    }
    // Written for an empty list too.
    write("\n");
}

}
