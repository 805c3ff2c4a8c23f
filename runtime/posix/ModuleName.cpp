/*
 * Gives the program's name as glibc keeps it, argv[0] after its last slash.
 */
#include "runtime/ModuleName.h"

#include <cerrno>

namespace runtime {

std::string module_name()
{
    return program_invocation_short_name;
}

}
