// A box's text in lines: each character here measures 10 pixels, so a
// width of 100 holds ten.

#include "ui/paint/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The widths in the cases below are multiples of this, so changing it shifts both the breaks and
// the expected widest values.
constexpr int character_width = 10;

int measure(std::string_view text)
{
    // Counts bytes, not letters: "Já é" is six bytes in UTF-8, hence its 60.
    return static_cast<int>(text.size()) * character_width;
}

struct Case {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    char const* name;
    // A view with an explicit length can carry a NUL inside the text; a plain literal would stop
    // there.
    std::string_view text;
    int width;
    std::vector<std::string> lines;
    // Width of the longest resulting line, which may exceed the limit: an unbreakable
    // twelve-letter word gives 120 at width 100.
    int widest;
};

class TextLinesCases : public testing::TestWithParam<Case> { };

TEST_P(TextLinesCases, BreakAsTheXDesktopDoes)
{
    auto const& c = GetParam();
    auto const wrapped = ui::paint::wrap_text(c.text, c.width, measure);
    EXPECT_EQ(wrapped.lines, c.lines);
    EXPECT_EQ(wrapped.widest, c.widest);
}

// For example, "abcd efghij" would need 110, so the break falls after "abcd" and "efghij kl" takes
// 90.
INSTANTIATE_TEST_SUITE_P(Texts, TextLinesCases,
    testing::Values(
        Case { "Empty", "", 100, {}, 0 },
        Case { "Fits", "one two", 100, { "one two" }, 70 },
        Case { "FitsExactly", "abcd efghi", 100, { "abcd efghi" }, 100 },
        Case { "BreaksBeforeTheWordThatDoesNotFit", "abcd efghij kl", 100, { "abcd", "efghij kl" }, 90 },
        Case { "AWordTooWideGetsItsOwnLine", "ab abcdefghijkl cd", 100, { "ab", "abcdefghijkl", "cd" }, 120 },
        Case { "SpacesAtABreakAreDropped", "abcdefgh  ijk", 100, { "abcdefgh", "ijk" }, 80 },
        Case { "Newlines", "ab\ncd\n\nef", 100, { "ab", "cd", "", "ef" }, 20 },
        Case { "ATrailingNewlineAddsNoLine", "ab\n", 100, { "ab" }, 20 },
        Case { "TabsToTheNextEighthCharacter", "ab\tc", 200, { "ab      c" }, 90 },
        Case { "ControlCharactersShowAsCaretLetters", "a\rb", 100, { "a^Mb" }, 40 },
        Case { "NonAsciiBytesKept", "Já é", 100, { "Já é" }, 60 },
        Case { "EndsAtANul", std::string_view("ab\0cd", 5), 100, { "ab" }, 20 },
        Case { "EndsAtANulAfterANewline", std::string_view("ab\n\0cd", 6), 100, { "ab" }, 20 },
        Case { "EndsAtALeadingNul", std::string_view("\0ab", 3), 100, {}, 0 }),
    [](testing::TestParamInfo<Case> const& param) { return param.param.name; });

}
