// The keys that answer a box, read through the keymap the compositor hands
// over in a file: layouts and options compiled by libxkbcommon from their
// names, as a compositor compiles them; a virtual keyboard's own keymap;
// the modifiers in effect; keymaps that do not compile; and a file shorter
// than the size announced for it.

#include "ui/wayland/BoxKeys.h"
#include "ui/wayland/KeyboardLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <linux/input-event-codes.h>
#include <set>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

using ui::wayland::KeyboardLayout;
using Codes = std::set<std::uint32_t>;

// The highest evdev code an XKB keymap can hold (XKB codes run to 255).
constexpr std::uint32_t highest_code = 247;

// A file descriptor, closed at the end of its scope.
class File {
public:
    explicit File(int fd) : m_fd(fd) {}
    ~File()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    File(File&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    File& operator=(File&&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A file in memory holding these bytes, as a compositor hands a keymap over.
File file_with(std::string_view bytes)
{
    File file(memfd_create("keymap", MFD_CLOEXEC));
    EXPECT_GE(file.fd(), 0);
    EXPECT_EQ(write(file.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    return file;
}

struct Names {
    char const* layout;
    char const* variant = "";
    char const* options = "";
};

// The keymap a compositor sends for the user's layout and options: its
// text, compiled by libxkbcommon from the names, with the terminating zero.
std::string keymap_for(Names const& names)
{
    xkb_rule_names const rules { "evdev", "pc105", names.layout, names.variant, names.options };
    auto* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    auto* keymap = xkb_keymap_new_from_names(context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS);
    std::string text;
    if (keymap) {
        char* written = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        text.assign(written, std::strlen(written) + 1);
        std::free(written);
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    EXPECT_FALSE(text.empty()) << "no keymap for " << names.layout << "(" << names.variant << ") " << names.options;
    return text;
}

// Loads the keymap text from a file of its own size.
bool load(KeyboardLayout& layout, std::string_view text)
{
    File const file = file_with(text);
    return layout.load(file.fd(), static_cast<std::uint32_t>(text.size()));
}

// The evdev codes of the keys that answer a box.
Codes answering(KeyboardLayout const& layout)
{
    Codes codes;
    for (std::uint32_t code = 0; code <= highest_code; ++code) {
        if (ui::wayland::answers_box(layout.symbol(code)))
            codes.insert(code);
    }
    return codes;
}

Codes const standard_keys { KEY_ESC, KEY_ENTER, KEY_SPACE, KEY_KPENTER };

TEST(BoxKeys, AreTheKeysThatStandForThemInTheUsersLayout)
{
    struct Case {
        Names names;
        Codes answering;
    };
    Case const cases[] {
        { { "us" }, standard_keys },
        { { "us", "", "caps:escape" }, { KEY_ESC, KEY_ENTER, KEY_SPACE, KEY_KPENTER, KEY_CAPSLOCK } },
        { { "us", "", "caps:swapescape" }, { KEY_CAPSLOCK, KEY_ENTER, KEY_SPACE, KEY_KPENTER } },
        { { "us", "dvorak" }, standard_keys },
        { { "de" }, standard_keys },
        { { "fr" }, standard_keys },
        { { "br" }, standard_keys },
        { { "ru" }, standard_keys },
        { { "us,ru", "", "grp:alt_shift_toggle" }, standard_keys },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.names.layout) + "(" + c.names.variant + ") " + c.names.options);
        KeyboardLayout layout;
        ASSERT_TRUE(load(layout, keymap_for(c.names)));
        EXPECT_EQ(answering(layout), c.answering);
    }
}

TEST(BoxKeys, FollowTheModifiersAndLayoutInEffect)
{
    // Caps Lock is an Escape, and with Shift held Caps Lock again.
    auto const text = keymap_for({ "us,ru", "", "caps:escape_shifted_capslock" });
    KeyboardLayout layout;
    ASSERT_TRUE(load(layout, text));
    auto* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    auto* keymap = xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ASSERT_NE(keymap, nullptr);
    std::uint32_t const shift = 1U << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);

    EXPECT_TRUE(answering(layout).contains(KEY_CAPSLOCK));
    layout.set_modifiers(shift, 0, 0, 0);
    EXPECT_EQ(answering(layout), standard_keys) << "Shift+Caps Lock is Caps Lock";
    EXPECT_EQ(layout.symbol(KEY_A), XKB_KEY_A);
    layout.set_modifiers(0, 0, 0, 1); // the second layout, Russian
    EXPECT_EQ(layout.symbol(KEY_A), XKB_KEY_Cyrillic_ef);
    EXPECT_TRUE(answering(layout).contains(KEY_CAPSLOCK));
}

TEST(BoxKeys, AreFoundByTheirSymbolsWhereAVirtualKeyboardNumbersItsKeys)
{
    // A virtual keyboard (wtype) numbers its keys in the order it needs them.
    constexpr std::string_view virtual_keymap = "xkb_keymap {\n"
                                                "xkb_keycodes \"(unnamed)\" { minimum = 8; maximum = 11;\n"
                                                "  <K1> = 9; <K2> = 10; <K3> = 11; };\n"
                                                "xkb_types \"(unnamed)\" { include \"complete\" };\n"
                                                "xkb_compatibility \"(unnamed)\" { include \"complete\" };\n"
                                                "xkb_symbols \"(unnamed)\" { key <K1> {[x]}; key <K2> {[Return]}; key <K3> {[space]}; };\n"
                                                "};\n";
    KeyboardLayout layout;
    ASSERT_TRUE(load(layout, virtual_keymap));
    EXPECT_EQ(answering(layout), (Codes { 2, 3 }));
    EXPECT_EQ(layout.symbol(1), XKB_KEY_x);
}

TEST(BoxKeys, NoneWithoutAKeymapThatCompiles)
{
    auto const standard = keymap_for({ "us" });
    std::string_view const broken[] {
        "",
        "xkb_keymap {",
        "not a keymap at all",
        std::string_view(standard).substr(0, standard.size() / 2),
        "xkb_keymap { xkb_keycodes { <RTRN> = 36; }; xkb_symbols { key <RTRN> { [ Return ] }; }; };",
    };
    for (auto const text : broken) {
        SCOPED_TRACE(std::string(text.substr(0, 60)));
        KeyboardLayout layout;
        EXPECT_TRUE(answering(layout).empty()) << "before any keymap";
        ASSERT_TRUE(load(layout, standard));
        EXPECT_FALSE(load(layout, text));
        EXPECT_TRUE(answering(layout).empty()) << "the keys of the keymap before stay";
        ASSERT_TRUE(load(layout, standard));
        layout.clear();
        EXPECT_TRUE(answering(layout).empty()) << "after clear()";
    }
}

TEST(BoxKeys, ReadFromAFileShorterThanAnnounced)
{
    // Only what the file holds can be read: a page announced past its end
    // would end the program (SIGBUS) when read. The file ends at a page's
    // end, so nothing after the text is zero within the file's last page.
    auto const page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto text = keymap_for({ "us", "", "caps:escape" });
    text.pop_back(); // no terminating zero
    text.append(page - text.size() % page, '\n');
    constexpr std::uint32_t announced_pages_beyond = 16;
    auto const announced = static_cast<std::uint32_t>(text.size() + announced_pages_beyond * page);

    KeyboardLayout layout;
    File const whole = file_with(text);
    EXPECT_TRUE(layout.load(whole.fd(), announced));
    EXPECT_TRUE(answering(layout).contains(KEY_CAPSLOCK));

    File const empty = file_with("");
    EXPECT_FALSE(layout.load(empty.fd(), announced));
    EXPECT_TRUE(answering(layout).empty());
}

}
