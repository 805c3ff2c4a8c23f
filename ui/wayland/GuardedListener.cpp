#include "ui/wayland/GuardedListener.h"

#include <exception>
#include <utility>

namespace ui::wayland {

namespace {
// Listeners run on the one thread that dispatches.
std::exception_ptr kept;
}

void keep_exception() noexcept
{
    if (!kept)
        kept = std::current_exception();
}

void rethrow_kept()
{
    if (auto exception = std::exchange(kept, nullptr))
        std::rethrow_exception(exception);
}

}
