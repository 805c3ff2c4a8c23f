/*
 * Makes a mangled type name readable through the C++ ABI's demangler; a name it rejects comes back
 * unchanged.
 */
#include "runtime/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace runtime {

std::string readable_type_name(char const* mangled)
{
    int status = 0;
    // The demangler's result comes from malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> const name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}
