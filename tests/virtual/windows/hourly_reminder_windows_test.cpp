// The hour in virtual time on the Windows runtime: the line in
// c:\windows\vigia.ini in the user's regional format, the reminder box and the
// end; or, when the log cannot be written, the error box and another try an
// hour later.

#include "ProgramHarness.h"

#include "runtime/FormatSettings.h"
#include "runtime/windows/WideText.h"

#include <windows.h>

#include <regex>

namespace vigia::testing {
namespace {

// Takes the program through one or two virtual hours on Windows and compares the log line with the
// user's own regional format. The locale is not set here: its name picks the pattern to expect.
// The failure tests block the log before the program starts and leave it blocked for the whole
// run, so that both hours end in an error box.
constexpr std::string_view reminder_caption = "Já passou uma hora!";

// The line's form in the two regional settings the tests run under.
std::regex const en_us_line("(1[0-2]|[1-9]):[0-5][0-9]:[0-5][0-9] (AM|PM)(1[0-2]|[1-9])/([1-3][0-9]|[1-9])/20[0-9][0-9]\r\n");
// 24-hour time with leading zeros, then dd/mm/yyyy with no space between. The en-US form has a
// 12-hour time without a leading zero, AM or PM, then m/d/yyyy.
std::regex const pt_br_line("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](0[1-9]|[12][0-9]|3[01])/(0[1-9]|1[0-2])/20[0-9][0-9]\r\n");

// The buffer starts zeroed, so if Windows gives no name the result is an empty string, which the
// test then reports as an unexpected locale.
std::string user_locale()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] {};
    ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    return runtime::windows::to_utf8(name);
}

class WindowsHour : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        runtime::reload_format_settings();
    }
};

TEST_F(WindowsHour, TheLineGoesToTheFixedPathInTheUsersFormatThenTheBoxAndTheEnd)
{
    EXPECT_EQ(log_path(), std::filesystem::path("c:\\windows\\vigia.ini"));
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> { 5 * second }; };
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    EXPECT_EQ(desktop.boxes()[0].request.caption, reminder_caption);
    EXPECT_EQ(desktop.boxes()[0].opened_at, hour);

    auto const locale = user_locale();
    auto const log = log_contents();
    if (locale == "pt-BR")
        EXPECT_TRUE(std::regex_match(log, pt_br_line)) << log;
    else if (locale == "en-US")
        EXPECT_TRUE(std::regex_match(log, en_us_line)) << log;
    else
        ADD_FAILURE() << "scripts/test-windows runs the tests in pt-BR or en-US, not " << locale;
}

struct Failure {
    std::string name;
    std::function<HANDLE(ProgramTest&)> make; // a handle to close at the end, if any
    std::string message;
};

void PrintTo(Failure const& failure, std::ostream* out) { *out << failure.name; }

class WindowsHourFailure : public WindowsHour, public ::testing::WithParamInterface<Failure> { };

TEST_P(WindowsHourFailure, ShowsTheErrorBoxKeepsRunningAndTriesAgainAnHourLater)
{
    // Held until run has returned, so the second hour fails like the first.
    HANDLE const held = GetParam().make(*this);
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> { 20 * second }; };
    // One minute after the second hour, when its box, open for 20 s, has been dismissed; nothing
    // else ends this run.
    close_at(2 * hour + minute);
    EXPECT_EQ(run(), 0);
    if (held)
        ::CloseHandle(held);

    ASSERT_EQ(desktop.boxes().size(), 2u) << "one error box an hour";
    for (auto const& box : desktop.boxes()) {
        EXPECT_EQ(box.request.caption, "Vigia-pausa");
        EXPECT_EQ(box.request.text, GetParam().message);
        EXPECT_EQ(box.request.icon, ui::BoxIcon::error);
    }
    EXPECT_EQ(desktop.boxes()[1].opened_at, 2 * hour);
}

INSTANTIATE_TEST_SUITE_P(Causes, WindowsHourFailure,
    ::testing::Values(
        Failure { "FolderAtThePath",
            [](ProgramTest& test) -> HANDLE {
                std::filesystem::create_directory(test.log_path());
                return nullptr;
            },
            "File access denied." },
        Failure { "HeldByAnotherWriter",
            [](ProgramTest& test) {
                // OPEN_EXISTING needs a file to be there.
                test.write_log("");
                // Sharing for reading alone makes a further open for writing fail with a sharing
                // violation, Windows error 32, the number the box shows.
                return ::CreateFileW(test.log_path().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, 0, nullptr);
            },
            "I/O error 32." }),
    [](auto const& test_info) { return test_info.param.name; });

}
}
