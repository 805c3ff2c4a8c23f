#include "runtime/posix/ThreadCache.h"

#include <cstddef>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

namespace runtime {

namespace {

// The sizes glibc's malloc caches on each thread: requests from the smallest
// up to the largest, one size a step apart, and as many blocks of each.
constexpr std::size_t smallest_cached = 24;
constexpr std::size_t largest_cached = 1032;
constexpr std::size_t cached_size_step = 16;
constexpr std::size_t cached_of_each_size = 7;

}

void empty_thread_cache()
{
    // A request is served from this thread's cache first, so taking as many
    // blocks of each size as it holds empties it. Freed here they would go
    // straight back into it; freed by a thread that then ends, they go into
    // that thread's cache, which malloc empties into the heap at its end.
    std::vector<void*> taken;
    taken.reserve((largest_cached - smallest_cached) / cached_size_step * cached_of_each_size + cached_of_each_size);
    for (auto size = smallest_cached; size <= largest_cached; size += cached_size_step) {
        for (std::size_t n = 0; n < cached_of_each_size; ++n)
            taken.push_back(std::malloc(size));
    }
    auto const free_all = [&] {
        for (auto* block : taken)
            std::free(block);
    };
    try {
        std::thread(free_all).join();
    } catch (std::system_error const&) {
        free_all();
    }
}

}
