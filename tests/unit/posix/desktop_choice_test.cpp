// The Unix desktop's choice of backend from what the Wayland compositor
// offers and whether an X display answers.

#include "ui/choice/DesktopChoice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

using ui::choice::choose_desktop;
using ui::choice::DesktopKind;
using ui::choice::WaylandOffer;

// Builds an offer from interface names alone. It runs before any test does, as it fills the
// namespace-scope constant below.
WaylandOffer offer_of(std::initializer_list<std::string_view> names)
{
    WaylandOffer offer;
    for (auto name : names)
        offer.emplace(name);
    return offer;
}

// What sway 1.7 announces (the interfaces that matter here, and some others).
WaylandOffer const sway = offer_of({ "wl_compositor", "wl_shm", "wl_seat", "wl_output", "zwlr_layer_shell_v1",
    "xdg_wm_base", "zwlr_screencopy_manager_v1", "wl_data_device_manager" });

// Takes the offer by value, so the caller's copy, often the shared one, stays whole and calls can
// be nested to remove several names.
WaylandOffer without(WaylandOffer offer, std::string_view name)
{
    // A string_view does not turn into a std::string by itself, so the key is built explicitly.
    offer.erase(std::string(name));
    return offer;
}

// Adds one name to a copy, in the same way as the removal above.
WaylandOffer with(WaylandOffer offer, std::string_view name)
{
    offer.emplace(name);
    return offer;
}

TEST(DesktopChoice, NativeOnlyWhereTheLayerShellAndItsCompanionsAreOffered)
{
    struct Case {
        char const* name;
        std::optional<WaylandOffer> offer;
        bool x_answers;
        DesktopKind expected;
    };
    auto const kwin = with(sway, "org_kde_plasma_shell");
    // The sway row with an X display is the yardstick: each row that takes one interface from sway
    // and keeps X answering must turn wayland into x11. With KWin's shell the X answer decides,
    // true giving x11 and false wayland, but only while the layer shell is there. Where neither
    // desktop can be had the choice is still x11.
    Case const cases[] {
        { "no Wayland compositor (WAYLAND_DISPLAY unset, empty or not answering)", std::nullopt, true, DesktopKind::x11 },
        { "no Wayland compositor and no X display either", std::nullopt, false, DesktopKind::x11 },
        { "sway", sway, false, DesktopKind::wayland },
        { "sway with XWayland", sway, true, DesktopKind::wayland },
        { "KWin with XWayland", kwin, true, DesktopKind::x11 },
        { "KWin without XWayland", kwin, false, DesktopKind::wayland },
        { "GNOME, weston, cage: no layer shell", without(sway, "zwlr_layer_shell_v1"), true, DesktopKind::x11 },
        { "no layer shell and no X display", without(sway, "zwlr_layer_shell_v1"), false, DesktopKind::x11 },
        { "no seat (weston's headless output)", without(sway, "wl_seat"), true, DesktopKind::x11 },
        { "no output", without(sway, "wl_output"), true, DesktopKind::x11 },
        { "no shared memory", without(sway, "wl_shm"), true, DesktopKind::x11 },
        { "no compositor interface", without(sway, "wl_compositor"), true, DesktopKind::x11 },
        { "KWin's shell without the layer shell", without(kwin, "zwlr_layer_shell_v1"), false, DesktopKind::x11 },
        { "nothing offered", WaylandOffer {}, false, DesktopKind::x11 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(choose_desktop(c.offer, [&] { return c.x_answers; }), c.expected) << c.name;
}

// Asking connects to the X display, which on sway starts XWayland: only on
// KWin does the answer matter.
TEST(DesktopChoice, AsksForAnXDisplayOnlyOnKWin)
{
    struct Case {
        char const* name;
        std::optional<WaylandOffer> offer;
        bool asks;
    };
    // No compositor and no layer shell settle on x11, and plain sway on wayland, before X could
    // matter.
    Case const cases[] {
        { "no compositor", std::nullopt, false },
        { "sway", sway, false },
        { "no layer shell", without(sway, "zwlr_layer_shell_v1"), false },
        { "KWin", with(sway, "org_kde_plasma_shell"), true },
    };
    for (auto const& c : cases) {
        // Declared inside the loop, so a question asked in one case cannot count for the next.
        bool asked = false;
        choose_desktop(c.offer, [&] {
            asked = true;
            return true;
        });
        EXPECT_EQ(asked, c.asks) << c.name;
    }
}

// What start-up names when the native desktop cannot be had and no X
// display answers either.
TEST(DesktopChoice, NamesWhatTheCompositorLacks)
{
    using Names = std::vector<std::string_view>;
    EXPECT_EQ(ui::choice::missing_for_native(sway), Names {});
    EXPECT_EQ(ui::choice::missing_for_native(without(sway, "zwlr_layer_shell_v1")), Names { "zwlr_layer_shell_v1" });
    // Names is a vector, so the order counts as well as the content. The outer parentheses keep
    // the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(ui::choice::missing_for_native(without(without(sway, "wl_seat"), "zwlr_layer_shell_v1")),
        (Names { "wl_seat", "zwlr_layer_shell_v1" }));
    // An empty offer shows the full list and its order. The other interfaces sway announces, such
    // as xdg_wm_base, are not reported as lacking.
    EXPECT_EQ(ui::choice::missing_for_native(WaylandOffer {}),
        (Names { "wl_compositor", "wl_shm", "wl_seat", "wl_output", "zwlr_layer_shell_v1" }));
}

}
