// Reading which key is which from the keymap the compositor sends.

#include "ui/wayland/KeySymbols.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>
#include <string>

namespace {

using ui::wayland::KeySymbols;

// A standard keyboard's keymap, cut down, as compositors serialise it:
// keycodes (evdev + 8), aliases, and symbols in both written forms.
constexpr char const* standard_keymap = R"keymap(xkb_keymap {
xkb_keycodes "evdev+aliases(qwerty)" {
	minimum = 8;
	maximum = 255;
	<ESC>                = 9;
	<AE01>               = 10;
	<RTRN>               = 36;
	<AC01>               = 38;
	<SPCE>               = 65;
	<KPEN>               = 104;
	<LVL3>               = 92;
	indicator 1 = "Caps Lock";
	alias <ALGR>         = <RALT>;
	alias <LatA>         = <AC01>;
};
xkb_types "complete" {
	virtual_modifiers NumLock,Alt,LevelThree;
	type "ONE_LEVEL" {
		modifiers= none;
		level_name[Level1]= "Any";
	};
};
xkb_compatibility "complete" {
	interpret Return+AnyOf(all) {
		action= NoAction();
	};
};
xkb_symbols "pc+us+inet(evdev)" {
	name[group1]="English (US)";
	key <ESC>                {	[          Escape ] };
	key <AE01>               {	[               1,          exclam ] };
	key <RTRN>               {	[          Return ] };
	key <LatA>               {	[               a,               A ] };
	key <SPCE>               {	[           space ] };
	key <KPEN>               {	[        KP_Enter ] };
	key <LVL3>               {
		type= "ONE_LEVEL",
		symbols[Group1]= [ ISO_Level3_Shift ]
	};
	modifier_map Mod5 { <LVL3> };
};
};
)keymap";

// A virtual keyboard numbers its keys in the order it needs them.
constexpr char const* virtual_keymap = "xkb_keymap {\n"
                                       "xkb_keycodes \"(unnamed)\" {\nminimum = 8;\nmaximum = 11;\n<K1> = 9;\n<K2> = 10;\n<K3> = 11;\n};\n"
                                       "xkb_types \"(unnamed)\" { include \"complete\" };\n"
                                       "xkb_compatibility \"(unnamed)\" { include \"complete\" };\n"
                                       "xkb_symbols \"(unnamed)\" {\nkey <K1> {[x]};\nkey <K2> {[Return]};\nkey <K3> {[space]};\n};\n};\n";

TEST(KeySymbols, StandardKeysBeforeAnyKeymap)
{
    KeySymbols const keys;
    EXPECT_EQ(keys.symbol(KEY_ENTER), "Return");
    EXPECT_EQ(keys.symbol(KEY_KPENTER), "KP_Enter");
    EXPECT_EQ(keys.symbol(KEY_SPACE), "space");
    EXPECT_EQ(keys.symbol(KEY_ESC), "Escape");
    EXPECT_EQ(keys.symbol(KEY_A), "");
}

TEST(KeySymbols, ReadsEachKeysFirstSymbolFromAKeymap)
{
    struct Case {
        char const* keymap;
        std::uint32_t code;
        char const* symbol;
    };
    Case const cases[] {
        { standard_keymap, KEY_ESC, "Escape" },
        { standard_keymap, KEY_1, "1" },
        { standard_keymap, KEY_ENTER, "Return" },
        { standard_keymap, KEY_A, "a" },             // defined under an alias
        { standard_keymap, KEY_SPACE, "space" },
        { standard_keymap, KEY_KPENTER, "KP_Enter" },
        { standard_keymap, 84, "ISO_Level3_Shift" }, // symbols[Group1]= [ ... ]
        { standard_keymap, KEY_B, "" },              // not in the keymap
        { virtual_keymap, 1, "x" },                  // evdev's Escape
        { virtual_keymap, 2, "Return" },
        { virtual_keymap, 3, "space" },
        { virtual_keymap, KEY_ENTER, "" },
    };
    for (auto const& c : cases) {
        KeySymbols keys;
        EXPECT_TRUE(keys.read(c.keymap));
        EXPECT_EQ(keys.symbol(c.code), c.symbol) << "code " << c.code;
    }
}

TEST(KeySymbols, KeepsTheStandardKeysWhenAKeymapDefinesNone)
{
    std::string const standard(standard_keymap);
    char const* const unreadable[] {
        "",
        "not a keymap at all",
        "xkb_keymap { xkb_keycodes { <RTRN> = 36; }; };", // numbers without symbols
        "xkb_symbols { key <RTRN> { [ Return ] }; };",     // symbols without numbers
        "<RTRN> = ; key <RTRN> {[ Return",                 // cut short
        "<RTRN = 36; key <",
        "<RTRN> = 3; key <RTRN> {[ Return ]};",            // below the first XKB keycode
    };
    for (auto const* text : unreadable) {
        KeySymbols keys;
        EXPECT_FALSE(keys.read(text)) << text;
        EXPECT_EQ(keys.symbol(KEY_ENTER), "Return") << text;
    }
    // Read up to the end of the text the compositor sent, not past a NUL.
    KeySymbols keys;
    EXPECT_TRUE(keys.read(std::string(virtual_keymap) + '\0' + "<K9> = 20; key <K9> {[Escape]};"));
    EXPECT_EQ(keys.symbol(12), "");
    // Any prefix of a keymap is read without harm.
    for (std::size_t length = 0; length <= standard.size(); ++length)
        KeySymbols {}.read(std::string_view(standard).substr(0, length));
}

TEST(KeySymbols, ResetGoesBackToTheStandardKeys)
{
    KeySymbols keys;
    ASSERT_TRUE(keys.read(virtual_keymap));
    keys.reset();
    EXPECT_EQ(keys.symbol(KEY_ENTER), "Return");
    EXPECT_EQ(keys.symbol(1), "Escape");
}

}
