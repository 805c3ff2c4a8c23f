// Preloaded into the program: while its listener handles the compositor's
// announcement of a global of the interface stub_allocation_fails (the stub
// compositor's failing-global scenario), its first allocation fails with
// std::bad_alloc, as when memory runs out.
//
// It also keeps watch where libwayland calls the listeners: it calls each one
// through libffi's ffi_call, and an exception must never unwind through
// those C frames (where they have no unwind tables, the program ends
// there; where they have, libwayland is left half-way through its
// dispatch). One that reaches ffi_call ends the program with a message and
// SIGABRT.

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>

namespace {

constexpr char const* failing_interface = "stub_allocation_fails";

thread_local bool fail_next_allocation = false;

// The listener's first function (a registry's global) is the one called,
// for the failing interface.
bool announces_failing_global(void (*function)(), void** arguments)
{
    auto* proxy = *static_cast<wl_proxy**>(arguments[1]);
    if (std::strcmp(wl_proxy_get_class(proxy), "wl_registry") != 0)
        return false;
    auto const* listener = static_cast<void (*const*)()>(wl_proxy_get_listener(proxy));
    if (!listener || listener[0] != function)
        return false;
    auto const* interface = *static_cast<char const**>(arguments[3]);
    return std::strcmp(interface, failing_interface) == 0;
}

}

void* operator new(std::size_t size)
{
    if (fail_next_allocation) {
        fail_next_allocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

extern "C" void ffi_call(void* cif, void (*function)(), void* result, void** arguments)
{
    using FfiCall = void (*)(void*, void (*)(), void*, void**);
    static auto const real = reinterpret_cast<FfiCall>(dlsym(RTLD_NEXT, "ffi_call"));
    fail_next_allocation = announces_failing_global(function, arguments);
    try {
        real(cif, function, result, arguments);
    } catch (...) {
        std::fputs("allocation_fails_in_listener: an exception left a Wayland listener into libwayland\n", stderr);
        std::abort();
    }
    fail_next_allocation = false;
}
