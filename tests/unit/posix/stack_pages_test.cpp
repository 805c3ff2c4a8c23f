// The stack's pages below the caller given back: the pages a call that is
// over wrote are no longer resident, the caller's own frame keeps what it
// holds, and a thread other than the main one keeps its stack as it is.

#include "runtime/posix/StackPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// Deeper than the pages kept below the releasing call's frame.
constexpr std::size_t deep_call_bytes = 64 * 1024;

// Writes a block of stack deep below the caller and says where its middle
// lay.
[[gnu::noinline]] std::uintptr_t write_deep_stack()
{
    std::array<char, deep_call_bytes> block {};
    std::fill(block.begin(), block.end(), 'x');
    asm volatile("" : : "r"(block.data()) : "memory");
    return reinterpret_cast<std::uintptr_t>(block.data() + block.size() / 2);
}

bool resident(std::uintptr_t address)
{
    auto const page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char state = 0;
    EXPECT_EQ(mincore(reinterpret_cast<void*>(address & ~(page - 1)), page, &state), 0);
    return state & 1;
}

TEST(StackPages, TheMainThreadsPagesBelowTheCallerGoAndItsFrameStays)
{
    std::array<char, 4096> frame {};
    std::fill(frame.begin(), frame.end(), 'k');
    auto const deep = write_deep_stack();
    ASSERT_TRUE(resident(deep));
    runtime::release_stack_below_caller();
    EXPECT_FALSE(resident(deep));
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 'k'), static_cast<long>(frame.size()));
}

TEST(StackPages, AnotherThreadKeepsItsStack)
{
    bool kept = false;
    std::thread([&] {
        auto const deep = write_deep_stack();
        runtime::release_stack_below_caller();
        kept = resident(deep);
    }).join();
    EXPECT_TRUE(kept);
}

}
