// An output's size in logical pixels, from its mode, scale and transform.

#include "ui/wayland/WaylandConnection.h"

#include <gtest/gtest.h>

#include <wayland-client-protocol.h>

namespace {

TEST(OutputSize, LogicalSizeIsTheModeTurnedAndScaledDown)
{
    struct Case {
        ui::Extent mode;
        int scale;
        std::int32_t transform;
        ui::Extent logical;
    };
    // Quarter turns, flipped or not, swap width and height, while 180 and a plain flip leave them:
    // 3840x2160 at scale 3 shrinks to 1280x720 and, turned by 90, is expected as 720x1280. A scale
    // of 0 has to act as 1, giving the mode back unchanged.
    Case const cases[] {
        { { 1024, 768 }, 1, WL_OUTPUT_TRANSFORM_NORMAL, { 1024, 768 } },
        { { 2048, 1536 }, 2, WL_OUTPUT_TRANSFORM_NORMAL, { 1024, 768 } },
        { { 1920, 1080 }, 1, WL_OUTPUT_TRANSFORM_90, { 1080, 1920 } },
        { { 1920, 1080 }, 1, WL_OUTPUT_TRANSFORM_270, { 1080, 1920 } },
        { { 1920, 1080 }, 1, WL_OUTPUT_TRANSFORM_180, { 1920, 1080 } },
        { { 1920, 1080 }, 1, WL_OUTPUT_TRANSFORM_FLIPPED, { 1920, 1080 } },
        { { 1920, 1080 }, 1, WL_OUTPUT_TRANSFORM_FLIPPED_90, { 1080, 1920 } },
        { { 3840, 2160 }, 3, WL_OUTPUT_TRANSFORM_90, { 720, 1280 } },
        { { 1024, 768 }, 0, WL_OUTPUT_TRANSFORM_NORMAL, { 1024, 768 } }, // no scale told
    };
    for (auto const& c : cases) {
        // A new Output for each case, so that no mode, scale or transform carries over from the
        // one before.
        ui::wayland::Output output;
        output.mode = c.mode;
        output.scale = c.scale;
        output.transform = c.transform;
        EXPECT_EQ(output.logical_size(), c.logical) << c.mode.width << "x" << c.mode.height << " scale " << c.scale << " transform " << c.transform;
    }
}

}
