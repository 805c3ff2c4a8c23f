// The program's terminate handler on Windows, in place of the C++ library's
// verbose one, which brings the library's large demangler along: the same
// text on standard error (the exception's type named by our own reader, and
// its what()), then abort(). It takes the library's handler's name, so the
// library's own stays out of the program; this file is linked into the
// program as an object, not through the runtime library, for that reason.

#include "runtime/TypeName.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    static bool terminating = false;
    if (terminating) {
        std::fputs("terminate called recursively\n", stderr);
        std::abort();
    }
    terminating = true;
    if (auto const* type = abi::__cxa_current_exception_type()) {
        std::fputs("terminate called after throwing an instance of '", stderr);
        std::fputs(runtime::readable_type_name(type->name()).c_str(), stderr);
        std::fputs("'\n", stderr);
        try {
            throw;
        } catch (std::exception const& error) {
            std::fputs("  what():  ", stderr);
            std::fputs(error.what(), stderr);
            std::fputs("\n", stderr);
        } catch (...) {
        }
    } else {
        std::fputs("terminate called without an active exception\n", stderr);
    }
    std::abort();
}

}
