// Preloaded into the program: memfd_create fails as it does when the
// process has no descriptor left (EMFILE), while the file that
// VIGIA_MEMFD_REFUSED_WHILE names exists, or always when that variable is
// unset or empty.

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int memfd_create(char const* name, unsigned flags)
{
    char const* file = std::getenv("VIGIA_MEMFD_REFUSED_WHILE");
    if (!file || !*file || access(file, F_OK) == 0) {
        errno = EMFILE;
        return -1;
    }
    using MemfdCreate = int (*)(char const*, unsigned);
    static auto const real = reinterpret_cast<MemfdCreate>(dlsym(RTLD_NEXT, "memfd_create"));
    return real(name, flags);
}
