// The pointer's size the user asks for in XCURSOR_SIZE: a whole number of
// logical pixels from 1 to 256; anything else, or nothing, is the usual 24.

#include "ui/wayland/PointerCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorSize, XcursorSizeOrTheUsual24)
{
    struct Case {
        char const* asked;
        int size;
    };
    Case const cases[] {
        { nullptr, 24 },
        { "", 24 },
        { "32", 32 },
        { "48", 48 },
        { "1", 1 },
        { "256", 256 },
        { "257", 24 },
        { "0", 24 },
        { "-24", 24 },
        { "24px", 24 },
        { " 32", 24 },
        { "big", 24 },
        { "99999999999999999999", 24 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(ui::wayland::cursor_size(c.asked), c.size) << (c.asked ? c.asked : "(unset)");
}

}
