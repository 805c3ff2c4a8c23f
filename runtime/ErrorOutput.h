#pragma once
// Lines on standard error, written without the C library's formatting (on
// Windows a large part of a small program).

#include <initializer_list>
#include <string_view>

namespace runtime {

// The parts joined by ": ", then a line end: "Vigia-pausa: vigia.ini: Disk full".
// Allocates nothing, so it can tell of a failure to allocate.
void write_error_line(std::initializer_list<std::string_view> parts) noexcept;

}
