#pragma once
// An address as the system's C library writes a pointer ("%p").

#include <string>

namespace runtime {

std::string pointer_text(void const* address);

}
