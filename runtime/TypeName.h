#pragma once
// A type's name as written in the source ("std::bad_alloc", "int",
// "char const*"), from the name the compiler records for it
// (std::type_info::name()). A name that cannot be read is given as it is.

#include <string>

namespace runtime {

std::string readable_type_name(char const* mangled);

}
