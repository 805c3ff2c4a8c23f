// Start-up, the main window as first shown, and the ways the program ends.

#include "ProgramHarness.h"

#include "runtime/Exceptions.h"

#include <array>
#include <cstdint>
#include <new>
#include <sstream>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vigia::testing {
namespace {

// The file name the start-up box names: this test program's own.
#ifdef _WIN32
constexpr std::string_view this_program = "vigia_virtual_tests.exe";
#else
constexpr std::string_view this_program = "vigia_virtual_tests";
#endif

using ui::Color;
using ui::Extent;
using ui::Point;

constexpr Color button_face { 240, 240, 240 };

// The clock picture: a letter a pixel, top row first, and the letters' colours.
constexpr std::array<std::string_view, 17> clock_rows {
    "aaaaaabbbbbaaaaaa",
    "aaaabbcccccbbaaaa",
    "aaabccccbccccbaaa",
    "aabccdccbacdccbaa",
    "abccccccbacccccba",
    "abcdccccbacccdcba",
    "bcccccccbaccccccb",
    "bcccccccbaccccccb",
    "bcecccccbbbbcffcb",
    "bccccccecaaaacccb",
    "bcccccecacccccccb",
    "abcdcecabgbccdcba",
    "abccecabgbbccccba",
    "aabccacccccdccbaa",
    "aaabcccceccccbaaa",
    "aaaabbcccccbbaaaa",
    "aaaaaabbbbbaaaaaa",
};

// Turns a letter of clock_rows into the colour the screen must show. A letter outside a to g fails
// the test and still returns a value, so a slip in the table is reported where it is used.
Color clock_colour(char letter)
{
    switch (letter) {
    case 'a': return { 191, 191, 191 };
    case 'b': return { 0, 0, 0 };
    case 'c': return { 255, 255, 255 };
    case 'd': return { 127, 0, 0 };
    case 'e': return { 255, 0, 0 };
    case 'f': return { 192, 192, 192 };
    case 'g': return { 0, 128, 0 };
    default: ADD_FAILURE() << "no colour for '" << letter << "'"; return {};
    }
}

// The icon: 32 × 32, the top 14 rows transparent, then diagonal stripes of
// yellow (Y) seven pixels across and black (k) three across.
constexpr int icon_transparent_rows = 14;
constexpr Color icon_yellow { 255, 255, 0 };
constexpr Color icon_black { 0, 0, 0 };
// The stripes repeat every 7 + 3 = 10 pixels and move one pixel left with each row down, so row 10
// equals row 0. The 18 rows fill what the 14 transparent ones leave of 32.
constexpr std::array<std::string_view, 18> icon_stripes {
    "YYYkkkYYYYYYYkkkYYYYYYYkkkYYYYYY",
    "YYkkkYYYYYYYkkkYYYYYYYkkkYYYYYYY",
    "YkkkYYYYYYYkkkYYYYYYYkkkYYYYYYYk",
    "kkkYYYYYYYkkkYYYYYYYkkkYYYYYYYkk",
    "kkYYYYYYYkkkYYYYYYYkkkYYYYYYYkkk",
    "kYYYYYYYkkkYYYYYYYkkkYYYYYYYkkkY",
    "YYYYYYYkkkYYYYYYYkkkYYYYYYYkkkYY",
    "YYYYYYkkkYYYYYYYkkkYYYYYYYkkkYYY",
    "YYYYYkkkYYYYYYYkkkYYYYYYYkkkYYYY",
    "YYYYkkkYYYYYYYkkkYYYYYYYkkkYYYYY",
    "YYYkkkYYYYYYYkkkYYYYYYYkkkYYYYYY",
    "YYkkkYYYYYYYkkkYYYYYYYkkkYYYYYYY",
    "YkkkYYYYYYYkkkYYYYYYYkkkYYYYYYYk",
    "kkkYYYYYYYkkkYYYYYYYkkkYYYYYYYkk",
    "kkYYYYYYYkkkYYYYYYYkkkYYYYYYYkkk",
    "kYYYYYYYkkkYYYYYYYkkkYYYYYYYkkkY",
    "YYYYYYYkkkYYYYYYYkkkYYYYYYYkkkYY",
    "YYYYYYkkkYYYYYYYkkkYYYYYYYkkkYYY",
};

TEST_F(ProgramTest, FirstShownAtTheTopLeftCornerAsAStripWithThePictureAndTheStoredCaption)
{
    // At 50 ms the strip has not yet made its first crawl move, due at 100 ms, nor taken a new
    // caption, due at 5 s, so position and text are still the initial ones.
    desktop.at(50, [this] {
        auto& window = strip();
        EXPECT_TRUE(window.shown());
        EXPECT_EQ(window.position(), (Point { 0, 0 }));
        EXPECT_EQ(window.size(), (Extent { 262, 21 }));
        EXPECT_EQ(window.request().title, "Vigia-pausa");
        ASSERT_NE(window.request().icon, nullptr);
        auto const& icon = *window.request().icon;
        ASSERT_EQ(icon.picture.width, 32);
        ASSERT_EQ(icon.picture.height, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Pixels are stored row by row: x = 3, y = 14 gives 14 · 32 + 3 = 451, which is
                // matched against icon_stripes[0][3], a black one.
                auto const at = static_cast<std::size_t>(y * 32 + x);
                if (y < icon_transparent_rows) {
                    EXPECT_FALSE(icon.opaque[at]) << "icon " << x << "," << y;
                    continue;
                }
                EXPECT_TRUE(icon.opaque[at]) << "icon " << x << "," << y;
                auto const letter = icon_stripes[static_cast<std::size_t>(y - icon_transparent_rows)][static_cast<std::size_t>(x)];
                ASSERT_EQ(icon.picture.pixels[at], letter == 'Y' ? icon_yellow : icon_black) << "icon " << x << "," << y;
            }
        }

        auto const screen = window.render();
        // The clock picture, pixel for pixel, at the top-left corner.
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 17; ++x) {
                char const letter = clock_rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                ASSERT_EQ(screen.at(x, y), clock_colour(letter)) << x << "," << y << " '" << letter << "'";
            }
        }
        // The gap between picture and label, and the rows below, show the form's colour.
        for (int x = 17; x < 24; ++x)
            EXPECT_EQ(screen.at(x, 5), button_face);
        // Row 19 lies below the 17 rows of the picture, and (261, 20) is the last pixel of the 262
        // × 21 window.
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
        // (16, 16) is the picture's last pixel. Stretched, the picture would be 17 · 14/13 = 18.3
        // pixels wide and cover (17, 17) too, where the form's colour must show.
        EXPECT_EQ(screen.at(16, 16), clock_colour(clock_rows[16][16]));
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
    // 262 · 16/13 = 322.46 gives 322, and 21 · 16/13 = 25.8 gives 26.
    desktop.at(50, [this] { EXPECT_EQ(strip().size(), (Extent { 322, 26 })); });
    close_at(100);
    run();
}

// A way to end the program from outside, carried out half an hour in, before the reminder is due.
struct Ending {
    std::string name;
    std::function<void(ProgramTest&)> request;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it the
// object would appear as raw bytes.
void PrintTo(Ending const& ending, std::ostream* out) { *out << ending.name; }

class ProgramEnding : public ProgramTest, public ::testing::WithParamInterface<Ending> { };

// Both routes must lead to the same end: code 0, timers stopped, strip destroyed, no box, and a
// log whose bytes are unchanged. The old line is written first so that an appended line or a
// truncated file would show.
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

// Where start-up fails, and what escapes it.
struct StartupFailure {
    std::string name;
    // Sets a hook on the desktop that throws at the chosen point of start-up.
    std::function<void(FaultyDesktop&)> make;
    std::string class_name;
    std::string message_line;
};

void PrintTo(StartupFailure const& failure, std::ostream* out) { *out << failure.name; }

// True when the address lies in a mapping of this program's own file that
// holds code.
#ifdef _WIN32
bool is_code_of_this_program(std::uintptr_t address)
{
    MEMORY_BASIC_INFORMATION memory {};
    if (::VirtualQuery(reinterpret_cast<void const*>(address), &memory, sizeof memory) == 0)
        return false;
    auto const executable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    // An image is mapped with its module handle as the allocation base, so equality with the
    // running program's handle rules out code in DLLs. The mask tests the protection against the
    // four executable kinds at once.
    return memory.AllocationBase == ::GetModuleHandleW(nullptr) && (memory.Protect & executable) != 0;
}
#else
// Reads the mappings Linux lists in /proc/self/maps, one to a line: range, permissions, offset,
// device, inode and path. An address counts when its mapping has x among the permissions and
// carries the path that /proc/self/exe points to; code in shared libraries therefore does not.
bool is_code_of_this_program(std::uintptr_t address)
{
    auto const program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        // The range is two hexadecimal numbers without 0x, so "401000-402000" is cut at the dash
        // and both halves are read in base 16.
        auto const dash = range.find('-');
        auto const low = std::stoull(range.substr(0, dash), nullptr, 16);
        auto const high = std::stoull(range.substr(dash + 1), nullptr, 16);
        // The upper bound is exclusive: in 401000-402000 the last address that counts is 401fff. A
        // mapping without a file leaves path empty and does not match.
        if (path == program && permissions.find('x') != std::string::npos && low <= address && address < high)
            return true;
    }
    return false;
}
#endif

class FailedStartup : public ProgramTest, public ::testing::WithParamInterface<StartupFailure> { };

// The hook makes start-up throw, and the program must answer with one box not owned by the
// application, then return 1. The box's text is taken apart piece by piece: the fixed head, the
// address up to ".\n", and the message after it.
TEST_P(FailedStartup, ShowsTheApplicationErrorBoxAndEndsWithCodeOne)
{
    auto const& failure = GetParam();
    FaultyDesktop faulty(desktop);
    failure.make(faulty);
    // Stays empty if no box is opened, so the comparison with true below fails in that case as
    // well as when Form1 was still set.
    std::optional<bool> form1_reset_when_box_opened;
    desktop.answer_after = [&](ui::BoxRequest const&) {
        form1_reset_when_box_opened = Form1 == nullptr;
        return std::optional<std::int64_t> { 1000 };
    };

    EXPECT_EQ(run_on(faulty), 1);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    auto const& box = desktop.boxes()[0];
    EXPECT_EQ(box.request.caption, "Application Error");
    EXPECT_FALSE(box.request.owned_by_application);
    EXPECT_EQ(box.request.icon, ui::BoxIcon::error);
    EXPECT_TRUE(box.answered);
    EXPECT_EQ(form1_reset_when_box_opened, true) << "Form1 refers to no window once its window has failed";
    EXPECT_EQ(Form1, nullptr);

    // "Exception <class> in module <this program> at <address>.\n<message>."
    std::string const head = "Exception " + failure.class_name + " in module " + std::string(this_program) + " at ";
    std::string const& text = box.request.text;
    // The offsets below count from the end of head, so the text must begin with it before anything
    // is cut out.
    ASSERT_TRUE(text.starts_with(head)) << text;
    auto const address_end = text.find(".\n", head.size());
    ASSERT_NE(address_end, std::string::npos) << text;
    EXPECT_EQ(text.substr(address_end + 2), failure.message_line);
    auto const address_text = text.substr(head.size(), address_end - head.size());
    // stoull throws on an empty string, so this stops the test first.
    ASSERT_FALSE(address_text.empty()) << text;
    // The address can change from build to build and run to run, so it is checked for where it
    // lies instead of for its value.
    EXPECT_TRUE(is_code_of_this_program(std::stoull(address_text, nullptr, 16)))
        << address_text << " is no code address of " << this_program;
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedStartup,
    ::testing::Values(
        StartupFailure {
            "TheRuntimesOwnWhenTheWindowIsShown",
            [](FaultyDesktop& faulty) {
                faulty.before_create_window = [] { throw runtime::EOutOfResources("Not enough timers available"); };
            },
            "EOutOfResources", "Not enough timers available." },
        StartupFailure {
            "OutOfMemoryWhileTheWindowIsCreated",
            [](FaultyDesktop& faulty) {
                // By the time the font is measured Form1 is already set, so this failure also
                // shows that it is reset: the test above must find it null when the box opens.
                faulty.before_measure = [] {
                    EXPECT_NE(Form1, nullptr) << "Form1 refers to the window before its description is read";
                    throw std::bad_alloc();
                };
            },
            "std::bad_alloc", "std::bad_alloc." },
        StartupFailure {
            "AnotherStandardException",
            [](FaultyDesktop& faulty) { faulty.before_create_window = [] { throw std::runtime_error("no window today"); }; },
            "std::runtime_error", "no window today." },
        StartupFailure {
            "NotAnExceptionClassWhileTheWindowIsCreated",
            [](FaultyDesktop& faulty) { faulty.before_measure = [] { throw 42; }; },
            "int", "Unknown exception." }),
    [](auto const& test) { return test.param.name; });
// A start-up failure whose report fails too: standard error says why start-up
// failed and that the box could not show it, and the exit code is still 1.
struct ReportFailure {
    std::string name;
    // Adds a second fault to the one the test has already set, so that showing the start-up box
    // fails as well.
    std::function<void(FaultyDesktop&)> make;
};

void PrintTo(ReportFailure const& failure, std::ostream* out) { *out << failure.name; }

class FailedStartupReport : public ProgramTest, public ::testing::WithParamInterface<ReportFailure> { };

// before_create_window makes start-up fail; the parameter then breaks the report. Standard error
// is captured around the run and must hold both the original cause and the note that showing it
// failed. The text is searched in pieces because the address between them varies.
TEST_P(FailedStartupReport, EndsWithCodeOneAndSaysWhyOnStandardError)
{
    FaultyDesktop faulty(desktop);
    faulty.before_create_window = [] { throw runtime::EOutOfResources("Not enough timers available"); };
    GetParam().make(faulty);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_on(faulty), 1);
    auto const said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Vigia-pausa: Exception EOutOfResources in module "), std::string::npos) << said;
    EXPECT_NE(said.find("Not enough timers available."), std::string::npos) << said;
    EXPECT_NE(said.find("Vigia-pausa: start-up failed, and so did showing why"), std::string::npos) << said;
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(desktop.open_boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedStartupReport,
    ::testing::Values(
        ReportFailure { "TheBoxCannotBeOpened",
            [](FaultyDesktop& faulty) {
                faulty.before_open_box = [](ui::BoxRequest const&) { throw std::bad_alloc(); };
            } },
        ReportFailure { "TheLoopFailsWhileTheBoxIsOpen",
            [](FaultyDesktop& faulty) {
                // The guard lets a wait before the first box pass, so the failure strikes while
                // the box is up. The hook can hold a reference to faulty because faulty itself
                // stores the hook.
                faulty.before_wait = [&faulty] {
                    if (faulty.boxes_opened > 0)
                        throw std::runtime_error("the display is gone");
                };
            } }),
    [](auto const& test) { return test.param.name; });

// Asked to end while the start-up box is open (a termination signal, the
// task bar's Close), the program closes the box and ends with code 1.
TEST_F(ProgramTest, ACloseRequestWhileTheStartupBoxIsOpenEndsWithCodeOne)
{
    FaultyDesktop faulty(desktop);
    faulty.before_create_window = [] { throw std::bad_alloc(); };
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> {}; }; // left open
    desktop.give_up_at_ms = minute; // a loop that does not answer would wait for ever
    // Nothing answers the box, so this request is what ends the loop, at 5 s, well before the
    // limit of a minute; the box is then closed but not answered.
    close_at(5 * second);
    EXPECT_EQ(run_on(faulty), 1);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    auto const& box = desktop.boxes()[0];
    EXPECT_EQ(box.request.caption, "Application Error");
    EXPECT_FALSE(box.answered);
    ASSERT_TRUE(box.closed_at.has_value());
    EXPECT_EQ(*box.closed_at, 5 * second);
}

// What escapes a handler, and what the user is shown of it.
struct HandlerFailure {
    std::string name;
    std::function<void()> raise;
    std::optional<std::string> box_text; // none: reported silently
};

void PrintTo(HandlerFailure const& failure, std::ostream* out) { *out << failure.name; }

class FailedHandler : public ProgramTest, public ::testing::WithParamInterface<HandlerFailure> { };

TEST_P(FailedHandler, IsReportedByTheHandlersErrorBoxAndTheProgramRunsOn)
{
    // The crawl's tick at 10 s fails as it reads the screen.
    auto const& failure = GetParam();
    FaultyDesktop faulty(desktop);
    bool armed = false;
    faulty.before_screen = [&] {
        // exchange clears the flag before raise throws, so one tick fails and the later ones read
        // the screen as usual.
        if (std::exchange(armed, false))
            failure.raise();
    };
    std::uint64_t moves_at_5_s = 0;
    desktop.at(5 * second + 50, [&] { moves_at_5_s = strip().move_count(); });
    // Armed at 9.95 s, between the ticks at 9.9 and 10 s, so the next read is the 10 s tick's.
    desktop.at(10 * second - 50, [&] { armed = true; });
    desktop.at(20 * second + 50, [&] {
        EXPECT_TRUE(strip().shown()) << "the program runs on";
        // From 5.05 s to 20.05 s the crawl is due 15 · 10 = 150 times; one tick fails before its
        // move, which leaves 149.
        EXPECT_EQ(strip().move_count(), moves_at_5_s + 149) << "only the failed tick's move is missing";
    });
    close_at(20 * second + 60);
    EXPECT_EQ(run_on(faulty), 0);

    if (!failure.box_text) {
        EXPECT_TRUE(desktop.boxes().empty()) << "an abort is reported silently";
        return;
    }
    ASSERT_EQ(desktop.boxes().size(), 1u);
    auto const& box = desktop.boxes()[0];
    EXPECT_EQ(box.request.caption, "Vigia-pausa");
    EXPECT_EQ(box.request.text, *failure.box_text);
    EXPECT_EQ(box.request.icon, ui::BoxIcon::error);
    EXPECT_TRUE(box.request.owned_by_application);
    EXPECT_EQ(box.opened_at, 10 * second);
}

// The rows also pin the closing period: std::bad_alloc gains one, a message that ends in a bracket
// does not. EInOutError(5) must show the text that belongs to code 5.
INSTANTIATE_TEST_SUITE_P(Causes, FailedHandler,
    ::testing::Values(
        HandlerFailure { "Abort", [] { throw runtime::EAbort(); }, std::nullopt },
        HandlerFailure { "TheRuntimesOwn", [] { throw runtime::EInOutError(5); }, "File access denied." },
        HandlerFailure { "OutOfMemory", [] { throw std::bad_alloc(); }, "std::bad_alloc." },
        HandlerFailure { "AnotherStandardException", [] { throw std::runtime_error("no screen (today)"); },
            "no screen (today)" },
        HandlerFailure { "NotAnExceptionClass", [] { throw 42; }, "Unknown exception." }),
    [](auto const& test) { return test.param.name; });

}
}
