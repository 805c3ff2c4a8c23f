// A surface's shared-memory buffers: a size with a side past the longest a
// picture may have is refused before any memory is asked for (its stride
// would pass an int, its pool the int32 a pool's size is), and an empty size
// gets no buffer and no error.

#include "ui/wayland/ShmBuffers.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ShmBuffers, ASidePastTheLongestIsRefusedBeforeAnyMemoryIsAskedFor)
{
    // No compositor: a buffer made would be asked of it.
    ui::wayland::ShmBuffers buffers(nullptr);
    struct Case {
        ui::Extent size;
        int error;
    };
    Case const cases[] {
        { { 908052, 72783 }, EOVERFLOW }, // a strip of absurd metrics
        { { 16385, 1 }, EOVERFLOW },
        { { 1, 16385 }, EOVERFLOW },
        { { 0, 10 }, 0 },
        { { 10, -1 }, 0 },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(buffers.free_buffer(c.size), nullptr) << c.size.width << "x" << c.size.height;
        EXPECT_EQ(buffers.error(), c.error) << c.size.width << "x" << c.size.height;
    }
}

}
