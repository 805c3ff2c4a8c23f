/*
 * Formats a pointer with the C library's own "%p", so the look is the library's.
 */
#include "runtime/PointerText.h"

#include <cstdio>

namespace runtime {

std::string pointer_text(void const* address)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    return text;
}

}
