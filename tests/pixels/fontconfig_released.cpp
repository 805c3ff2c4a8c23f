// Fontconfig keeps its configuration for the life of the process, in memory
// the leak checker of the sanitised build cannot reach at exit: released
// once the tests are done, so what it reports is ours.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

class FontconfigReleased final : public testing::Environment {
public:
    void TearDown() override { FcFini(); }
};

testing::Environment* const released = testing::AddGlobalTestEnvironment(new FontconfigReleased);

}
