#include "runtime/posix/StackPages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace runtime {

namespace {

// How far below the caller the pages go. The kernel keeps at least this
// much unmapped below the main thread's stack, so no other mapping lies in
// the range however little of the stack is in use.
constexpr std::uintptr_t released_depth = std::uintptr_t { 1 } << 20;
// Left in place below this function's own frame, for the call that releases.
constexpr std::uintptr_t kept_below_frame = 2 * 4096;

}

[[gnu::noinline]] void release_stack_below_caller()
{
    if (gettid() != getpid())
        return;
    auto const page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto const frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    auto const top = (frame - kept_below_frame) & ~(page - 1);
    // Where the stack does not reach that far the range is partly unmapped:
    // the pages that are mapped are released all the same.
    madvise(reinterpret_cast<void*>(top - released_depth), released_depth, MADV_DONTNEED);
}

}
