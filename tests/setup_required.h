#pragma once
// For tests that need something of the machine that scripts/test provides:
// the locales it compiles, process tracing, user file attributes. Run by
// hand without it, such a test is skipped; run by scripts/test, which sets
// VIGIA_TEST_SETUP=required, it fails instead, so nothing it should have
// provided can go missing unseen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace test_setup {

inline bool required()
{
    char const* const value = std::getenv("VIGIA_TEST_SETUP");
    return value && std::string_view(value) == "required";
}

}

// Ends the test for want of `why`: skipped, or failed under scripts/test.
#define SKIP_UNLESS_SET_UP(why)                                                         \
    switch (0)                                                                          \
    case 0:                                                                             \
    default:                                                                            \
        if (test_setup::required())                                                     \
            GTEST_FAIL() << "scripts/test provides this, yet it is missing: " << why;   \
        else                                                                            \
            GTEST_SKIP() << why
