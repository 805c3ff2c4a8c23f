// Start-up, the main window as first shown, and the ways the program ends.

#include "ProgramHarness.h"

#include "runtime/Exceptions.h"
#include "window/ClockPicture.h"

namespace vigia::testing {
namespace {

using ui::Color;
using ui::Extent;
using ui::Point;

constexpr Color button_face { 240, 240, 240 };

TEST_F(ProgramTest, FirstShownAtTheTopLeftCornerAsAStripWithThePictureAndTheStoredCaption)
{
    desktop.at(50, [this] {
        auto& window = strip();
        EXPECT_TRUE(window.shown());
        EXPECT_EQ(window.position(), (Point { 0, 0 }));
        EXPECT_EQ(window.size(), (Extent { 262, 21 }));
        EXPECT_EQ(window.request().title, "Vigia-pausa");
        ASSERT_NE(window.request().icon, nullptr);
        EXPECT_EQ(window.request().icon->picture.width, 32);

        auto const screen = window.render();
        // The clock picture, pixel for pixel, at the top-left corner.
        auto const& picture = clock_picture();
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 17; ++x)
                ASSERT_EQ(screen.at(x, y), picture.pixels[static_cast<std::size_t>(y * 17 + x)]) << x << "," << y;
        }
        // The gap between picture and label, and the rows below, show the form's colour.
        for (int x = 17; x < 24; ++x)
            EXPECT_EQ(screen.at(x, 5), button_face);
        EXPECT_EQ(screen.at(5, 19), button_face);
        EXPECT_EQ(screen.at(261, 20), button_face);
        ASSERT_EQ(screen.texts.size(), 1u);
        EXPECT_EQ(screen.texts[0].first, (Point { 24, 0 }));
        EXPECT_EQ(screen.texts[0].second, "Contando...");
    });
    close_at(100);
    EXPECT_EQ(run(), 0);
}

TEST_F(ProgramTest, TheWindowScalesWithTheMeasuredFontAndThePictureDoesNot)
{
    // A font whose "0" measures 14 pixels instead of 13: everything but the
    // picture grows by 14/13, halves rounded away from zero.
    desktop.line_height = [](ui::Font const& font) { return -font.height + 3; };
    desktop.at(50, [this] {
        EXPECT_EQ(strip().size(), (Extent { 282, 23 })); // 262·14/13 = 282.15, 21·14/13 = 22.6
        auto const screen = strip().render();
        EXPECT_EQ(screen.at(16, 16), clock_picture().pixels.back());
        EXPECT_EQ(screen.at(17, 17), button_face) << "the picture is not stretched";
        ASSERT_EQ(screen.texts.size(), 1u);
        EXPECT_EQ(screen.texts[0].first, (Point { 26, 0 })); // 24·14/13 = 25.8
    });
    close_at(100);
    run();
}

TEST_F(ProgramTest, OnADenserScreenTheFontGrowsAndTheWindowWithIt)
{
    // 120 pixels per inch: the font becomes −11·120/96 = −13.75 → −14, its
    // line 16 pixels high; sizes scale by 16/13.
    desktop.set_screen({ 1024, 768, 120 });
    desktop.at(50, [this] { EXPECT_EQ(strip().size(), (Extent { 322, 26 })); });
    close_at(100);
    run();
}

struct Ending {
    std::string name;
    std::function<void(ProgramTest&)> request;
};

void PrintTo(Ending const& ending, std::ostream* out) { *out << ending.name; }

class ProgramEnding : public ProgramTest, public ::testing::WithParamInterface<Ending> { };

TEST_P(ProgramEnding, EndsWithCodeZeroAndLeavesTheLogUntouched)
{
    write_log("12:00:0001/01/2026\r\n");
    desktop.at(30 * minute, [this] { GetParam().request(*this); });
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(timers_left) << "the window's timers are stopped at exit";
    EXPECT_EQ(log_contents(), "12:00:0001/01/2026\r\n");
    EXPECT_TRUE(desktop.boxes().empty());
    EXPECT_TRUE(strip().destroyed());
}

INSTANTIATE_TEST_SUITE_P(Requests, ProgramEnding,
    ::testing::Values(
        Ending { "ApplicationCloseRequest", [](ProgramTest& test) { test.desktop.request_close(); } },
        Ending { "WindowManagerClosesTheStrip", [](ProgramTest& test) { test.desktop.window()->request_close(); } }),
    [](auto const& test) { return test.param.name; });

TEST_F(ProgramTest, AFailureDuringStartUpShowsTheApplicationErrorBoxAndEndsWithCodeOne)
{
    // The loop's first step shows the window; the desktop refuses it.
    struct Refusing final : ui::Backend {
        ui::virtual_desktop::VirtualDesktop& inner;
        explicit Refusing(ui::virtual_desktop::VirtualDesktop& d) : inner(d) { }
        std::int64_t now_ms() override { return inner.now_ms(); }
        void wait(std::int64_t deadline) override { inner.wait(deadline); }
        ui::ScreenInfo screen() override { return inner.screen(); }
        ui::Extent measure(ui::Font const& f, std::string_view t) override { return inner.measure(f, t); }
        std::unique_ptr<ui::NativeWindow> create_window(ui::WindowRequest const&) override
        {
            throw runtime::EOutOfResources("Not enough timers available");
        }
        std::unique_ptr<ui::NativeBox> open_box(ui::BoxRequest const& request) override { return inner.open_box(request); }
    } refusing(desktop);

    int code = 0;
    {
        ui::TApplication application(refusing);
        code = run_program();
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    auto const& box = desktop.boxes()[0];
    EXPECT_EQ(box.request.caption, "Application Error");
    EXPECT_FALSE(box.request.owned_by_application);
    EXPECT_EQ(box.request.icon, ui::BoxIcon::error);
    EXPECT_TRUE(box.request.text.starts_with("Exception EOutOfResources in module ")) << box.request.text;
    EXPECT_TRUE(box.request.text.ends_with(".\nNot enough timers available.")) << box.request.text;
    EXPECT_TRUE(box.answered);
}

}
}
