// The title as X's STRING encoding has it: Latin-1 titles as their Latin-1
// bytes, and nothing for a title STRING cannot hold, which goes as compound
// text instead.

// gtest first: Xlib's macros (None, Bool) would rename its words.
#include <gtest/gtest.h>

#include "ui/x11/WindowTitle.h"

namespace {

TEST(WindowTitle, LatinOneTitlesAreTheirLatinOneBytes)
{
    struct Case {
        char const* utf8;
        std::optional<std::string> latin1;
    };
    Case const cases[] {
        { "Vigia-pausa", "Vigia-pausa" },
        { "", "" },
        { "Atenção: pare já", "Aten\xe7\xe3o: pare j\xe1" },
        { "\xc2\xa0\xc3\xbf", "\xa0\xff" },
        { "tab\tand\nnewline", "tab\tand\nnewline" },
        { "\xe2\x82\xac 5", std::nullopt },   // the euro sign is not Latin-1
        { "\xc2\x85", std::nullopt },         // a C1 control
        { "bell\a", std::nullopt },           // a C0 control but tab and newline
        { "\x7f", std::nullopt },
        { "cut \xc3", std::nullopt },         // a sequence cut short
        { "\xc3(", std::nullopt },            // a lead byte without its follower
        { "\xe7\xe3o", std::nullopt },        // Latin-1 bytes are not UTF-8
    };
    for (auto const& c : cases)
        EXPECT_EQ(ui::x11::latin1_string(c.utf8), c.latin1) << c.utf8;
}

}
