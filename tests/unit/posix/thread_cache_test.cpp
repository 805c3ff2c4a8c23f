// The thread's cache of freed small blocks handed back to the heap: blocks
// freed in the middle of a freed run, which the cache keeps, no longer hold
// their pages once the heap is trimmed.

#include "runtime/posix/ThreadCache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// The sanitizers' allocator keeps no such cache and trims nothing: what this
// checks is glibc's heap.
#ifndef __SANITIZE_ADDRESS__

namespace {

// A size the thread caches, and enough blocks of it to span many pages.
constexpr std::size_t block_size = 1000;
constexpr std::size_t run_blocks = 1024;
// As many as the cache holds of one size.
constexpr std::size_t cached_blocks = 7;
// Above the run: larger than any freed block it could be given in its place.
constexpr std::size_t above_size = 64 * 1024;

// A page no longer mapped is not resident either.
bool resident(void* address)
{
    auto const page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char state = 0;
    auto const start = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
    return mincore(reinterpret_cast<void*>(start), page, &state) == 0 && (state & 1);
}

}

TEST(ThreadCache, BlocksTheCacheKeptGiveTheirPagesBackOnceTrimmed)
{
    // Whatever the cache held of this size is taken first, so that the
    // run's first freed blocks are the ones it keeps.
    std::array<void*, cached_blocks> held {};
    for (auto& block : held)
        block = std::malloc(block_size);
    std::vector<void*> run(run_blocks);
    for (auto& block : run)
        block = std::malloc(block_size);
    // Keeps the run from being the heap's top, which trimming cuts anyway.
    void* const above = std::malloc(above_size);
    auto const middle = run_blocks / 2;
    for (std::size_t i = 0; i < cached_blocks; ++i)
        std::free(run[middle + i]);
    std::vector<void*> kept(run.begin() + middle, run.begin() + middle + cached_blocks);
    for (std::size_t i = 0; i < run_blocks; ++i) {
        if (i < middle || i >= middle + cached_blocks)
            std::free(run[i]);
    }
    for (auto* block : held)
        std::free(block);

    runtime::empty_thread_cache();
    malloc_trim(0);
    for (auto* block : kept)
        EXPECT_FALSE(resident(block)) << block;
    std::free(above);
}

#endif
