// The hourly reminder: one log line, the reminder box, and the end; or,
// when the log cannot be written, the error box and another try an hour later.

#include "ProgramHarness.h"
#include "tests/setup_required.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <clocale>
#include <map>
#include <regex>

#include "runtime/FormatSettings.h"
#include "runtime/Random.h"

namespace vigia::testing {
namespace {

// Runs the whole program on a virtual desktop and checks what it does when its hour is up. A test
// queues callbacks with desktop.at and sets answer_after to say how long a box stays open, then
// calls run, which returns once the program has ended; the boxes and the log are examined
// afterwards. Times are milliseconds of virtual time. The locale, the environment and the seconds
// counters are global to the process, so the order of the set-up steps matters.
constexpr std::string_view reminder_caption = "Já passou uma hora!";
constexpr std::string_view reminder_text = "É melhor você desligar seu computador agora e descansar um pouco.";

// In the C locale: 24-hour time with leading zeros, then mm/dd/yy.
std::regex const c_locale_line("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])/[0-9][0-9]\r\n");

// Cuts the text after each CR LF and keeps the pair in the piece, so "a\r\nb" gives "a\r\n" and
// "b". A last piece with no line end counts as a line too, and empty text gives none.
std::vector<std::string> lines_of(std::string const& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

class HourlyReminder : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The locale has to change before the reload, which takes the formats from the locale in
        // force.
        std::setlocale(LC_ALL, "C");
        runtime::reload_format_settings();
    }
};

TEST_F(HourlyReminder, AtTheHourWritesOneLineShowsTheReminderAndEndsWhenItIsDismissed)
{
    std::uint64_t moves_when_opened = 0;
    // The generator is seeded afresh once the box is open, so the captions
    // the rotation sets behind the box are known.
    constexpr std::uint32_t seed_behind_the_box = 12345;
    std::vector<std::string> captions_behind_the_box;
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> { 30 * second }; };
    // One millisecond past the hour the box is open and the other ticks due at the hour have run,
    // so the move count and the new seed start from a settled state.
    desktop.at(hour + 1, [&] {
        ASSERT_EQ(desktop.open_boxes().size(), 1u);
        EXPECT_EQ(lines_of(log_contents()).size(), 1u) << "the log is written before the box opens";
        EXPECT_FALSE(strip().enabled()) << "the program's windows are disabled behind the box";
        moves_when_opened = strip().move_count();
        runtime::randomize(seed_behind_the_box);
    });
    for (int tick = 1; tick <= 5; ++tick)
        desktop.at(hour + tick * 5 * second + 1, [&] { captions_behind_the_box.push_back(shown_caption(strip())); });
    // The crawl moves every 100 ms: between the look at hour + 1 ms and this one, its ticks at
    // 100, 200 and so on to 29,000 ms past the hour make 290 moves. The odd 50 ms keeps the check
    // between two ticks.
    desktop.at(hour + 29 * second + 50, [&] {
        EXPECT_EQ(strip().move_count(), moves_when_opened + 290) << "the strip crawls behind the box";
        EXPECT_EQ(horas * 3600 + minutos * 60 + segundos, 3600 + 29);
    });
    EXPECT_EQ(run(), 0);

    // Every five seconds behind the box the caption took the next draw.
    runtime::randomize(seed_behind_the_box);
    // The same seed gives the same draws in the same order, so five calls of random(3) replay the
    // captions. This holds as long as nothing else draws while the box is open.
    std::vector<std::string> expected;
    for (int tick = 1; tick <= 5; ++tick)
        expected.push_back(caption_of_draw(runtime::random(3), hour + tick * 5 * second));
    EXPECT_EQ(captions_behind_the_box, expected);

    ASSERT_EQ(desktop.boxes().size(), 1u);
    auto const& box = desktop.boxes()[0];
    EXPECT_EQ(box.request.caption, reminder_caption);
    EXPECT_EQ(box.request.text, reminder_text);
    EXPECT_EQ(box.request.icon, ui::BoxIcon::none);
    EXPECT_TRUE(box.request.owned_by_application);
    EXPECT_EQ(box.opened_at, hour);
    EXPECT_EQ(*box.closed_at, hour + 30 * second);

    auto const log = log_contents();
    EXPECT_TRUE(std::regex_match(log, c_locale_line)) << log;
    EXPECT_TRUE(strip().destroyed());
    EXPECT_FALSE(timers_left);
}

TEST_F(HourlyReminder, ItsTimerIsArmedFirstSoAtTheHourItComesBeforeTheOtherTicksDueThen)
{
    // At the hour the crawl's 36000th tick, the count's 3600th and the
    // caption's 720th are due too; Timer1, armed first, fires first. Then, in
    // the order armed: the crawl before the count (both due at every second).
    FaultyDesktop faulty(desktop);
    // The elapsed seconds as each crawl tick reads the screen, by the moves made before it.
    std::map<std::uint64_t, int> count_at_crawl_tick;
    // Called as the program reads the screen; the test on Form1 skips reads made while there is no
    // visible window. emplace keeps the first reading for a move count and ignores later ones.
    faulty.before_screen = [&] {
        if (Form1 && Form1->Visible())
            count_at_crawl_tick.emplace(strip().move_count(), segundos);
    };
    std::optional<int> count_when_opened;
    std::optional<std::uint64_t> moves_when_opened;
    desktop.answer_after = [&](ui::BoxRequest const&) {
        count_when_opened = horas * 3600 + minutos * 60 + segundos;
        moves_when_opened = strip().move_count();
        return std::optional<std::int64_t> { second };
    };
    EXPECT_EQ(run_on(faulty), 0);
    EXPECT_EQ(count_when_opened, 3599) << "the count's tick at the hour comes after the reminder";
    EXPECT_EQ(moves_when_opened, 35'999u) << "the crawl's tick at the hour comes after the reminder";
    // Nine moves precede the crawl's tenth tick, at 1 s, and ten the eleventh, at 1.1 s. The key
    // must be known to exist because operator[] would add a missing one with the value 0, which
    // the next check would accept.
    ASSERT_TRUE(count_at_crawl_tick.contains(9));
    EXPECT_EQ(count_at_crawl_tick[9], 0) << "the crawl's tick at 1 s comes before the count's";
    EXPECT_EQ(count_at_crawl_tick[10], 1);
}

TEST_F(HourlyReminder, AnExistingLogGainsExactlyOneLineAfterItsLastByte)
{
    struct Case {
        std::string name;
        std::string before;
        std::string kept; // what stays of it
    };
    std::string const long_history(300, 'x');
    std::vector<Case> const cases {
        { "lines", "10:00:001/2/03\r\n11:00:001/2/03\r\n", "10:00:001/2/03\r\n11:00:001/2/03\r\n" },
        { "no line end: joined on", "10:00:001/2/03", "10:00:001/2/03" },
        { "byte 26 near the end is cut", "10:00:001/2/03\r\n\x1a\x1a junk", "10:00:001/2/03\r\n" },
        { "byte 26 far from the end stays", "a\x1a" + long_history, "a\x1a" + long_history },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        write_log(c.before);
        // Each case gets its own desktop. The inner block destroys the application before the
        // desktop it refers to and before the log is read.
        ui::virtual_desktop::VirtualDesktop fresh;
        {
            ui::TApplication application(fresh);
            EXPECT_EQ(run_program(), 0);
        }
        auto const log = log_contents();
        // Must hold before the next check: substr throws when its start lies beyond the end of the
        // log.
        ASSERT_TRUE(log.starts_with(c.kept)) << log;
        EXPECT_TRUE(std::regex_match(log.substr(c.kept.size()), c_locale_line)) << log;
    }
}

TEST_F(HourlyReminder, LeftOpenForASecondHourItWritesASecondLineAndTheNewerBoxEndsTheProgram)
{
    // An empty optional leaves a box unanswered. The new box is already in boxes() when this is
    // called, so a size of 1 means the first box.
    desktop.answer_after = [this](ui::BoxRequest const&) {
        // The first box is left alone; the second is answered after 10 s.
        return desktop.boxes().size() == 1 ? std::optional<std::int64_t> {} : std::optional<std::int64_t> { 10 * second };
    };
    desktop.at(2 * hour - 1, [this] { EXPECT_EQ(lines_of(log_contents()).size(), 1u); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(lines_of(log_contents()).size(), 2u);
    ASSERT_EQ(desktop.boxes().size(), 2u);
    EXPECT_EQ(desktop.boxes()[1].opened_at, 2 * hour);
    EXPECT_FALSE(desktop.boxes()[0].answered);
    EXPECT_EQ(desktop.boxes()[0].closed_at, 2 * hour + 10 * second) << "the older box ends with the program";
}

// One way to make the log unwritable. make runs before the program starts, mend one second before
// the second hour, and message is the error box's whole text.
struct Failure {
    std::string name;
    std::function<void(ProgramTest&)> make;
    std::function<void(ProgramTest&)> mend;
    std::string message;
};

void PrintTo(Failure const& failure, std::ostream* out) { *out << failure.name; }

class HourlyFailure : public HourlyReminder, public ::testing::WithParamInterface<Failure> { };

TEST_P(HourlyFailure, ShowsTheErrorBoxInsteadKeepsRunningAndTriesAgainAnHourLater)
{
    auto const& failure = GetParam();
    failure.make(*this);
    std::uint64_t moves_when_opened = 0;
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> { 20 * second }; };
    desktop.at(hour + 1, [&] { moves_when_opened = strip().move_count(); });
    desktop.at(hour + 19 * second + 50, [&] { EXPECT_EQ(strip().move_count(), moves_when_opened + 190); });
    // Late enough that the first failure is over, early enough that the second hour's attempt
    // finds the cause gone. A failed ASSERT leaves just this callback, and mend would then not
    // run.
    desktop.at(2 * hour - second, [&] {
        EXPECT_TRUE(strip().shown()) << "the program runs on";
        ASSERT_EQ(desktop.boxes().size(), 1u);
        failure.mend(*this);
    });
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(desktop.boxes().size(), 2u);
    auto const& error = desktop.boxes()[0];
    EXPECT_EQ(error.request.caption, "Vigia-pausa");
    EXPECT_EQ(error.request.text, failure.message);
    EXPECT_EQ(error.request.icon, ui::BoxIcon::error);
    EXPECT_TRUE(error.request.owned_by_application);
    EXPECT_EQ(error.opened_at, hour);
    // Mended, the next hour succeeds.
    EXPECT_EQ(desktop.boxes()[1].request.caption, reminder_caption);
    EXPECT_EQ(desktop.boxes()[1].opened_at, 2 * hour);
    EXPECT_EQ(lines_of(log_contents()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Causes, HourlyFailure,
    ::testing::Values(
        Failure {
            "FolderMissing",
            [](ProgramTest& test) {
                // The state folder cannot be made: a file stands where its parent should be.
                std::ofstream(test.state_directory / "blocker") << "x";
                ::setenv("XDG_STATE_HOME", (test.state_directory / "blocker" / "state").c_str(), 1);
            },
            [](ProgramTest& test) { ::setenv("XDG_STATE_HOME", test.state_directory.c_str(), 1); },
            "Invalid filename." },
        Failure {
            "FolderAtTheLogsPath",
            [](ProgramTest& test) { std::filesystem::create_directory(test.log_path()); },
            [](ProgramTest& test) { std::filesystem::remove(test.log_path()); },
            "File access denied." },
        Failure {
            "LockedByAnotherCopy",
            [](ProgramTest& test) {
                std::ofstream(test.log_path()) << "";
                auto const fd = ::open(test.log_path().c_str(), O_RDWR | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                // An flock lock belongs to the open file description, so it conflicts with a lock
                // taken through another open of the same file, even within one process.
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                // Closing the descriptor gives up the lock at 1.5 h, after the first failure and
                // before the second hour, which is why mend has nothing to do. fd is captured by
                // value because make has returned by then.
                test.desktop.at(90 * 60 * 1000, [fd] { ::close(fd); });
            },
            [](ProgramTest&) { },
            "I/O error 32." }),
    [](auto const& test) { return test.param.name; });

TEST_F(HourlyReminder, ARegionalSettingsChangeIsUsedForTheLine)
{
    // setlocale returns null when the locale is missing; otherwise it has already switched to it,
    // hence the step back to C below. The program must start with the C formats for the later
    // change to show.
    if (!std::setlocale(LC_TIME, "de_DE.UTF-8")) {
        SKIP_UNLESS_SET_UP("the de_DE.UTF-8 locale is not generated here");
    }
    std::setlocale(LC_TIME, "C");
    runtime::reload_format_settings();
    desktop.at(30 * minute, [this] {
        std::setlocale(LC_TIME, "de_DE.UTF-8");
        desktop.announce_settings_change();
    });
    run();
    // The locale and the formats outlive the test, so both are put back for whatever runs next in
    // the process.
    std::setlocale(LC_TIME, "C");
    runtime::reload_format_settings();
    // German: 24-hour with leading zeros, dd.mm.yyyy.
    EXPECT_TRUE(std::regex_match(log_contents(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9][0-3][0-9]\\.[01][0-9]\\.20[0-9][0-9]\r\n")))
        << log_contents();
}

}
}

namespace vigia::testing {
namespace {

TEST_F(HourlyReminder, AnUnusableStateDirectorySettingFallsBackToTheHomeFolder)
{
    // The freedesktop rule: an empty or relative XDG_STATE_HOME is ignored.
    auto const home = state_directory / "home";
    std::filesystem::create_directories(home);
    struct Setting {
        char const* name;
        std::optional<std::string> value;
    };
    std::vector<Setting> const settings { { "relative", "relative/state" }, { "empty", "" }, { "unset", std::nullopt } };
    for (auto const& setting : settings) {
        SCOPED_TRACE(setting.name);
        // Otherwise the log and folder left by one setting would satisfy the checks for the next.
        std::filesystem::remove_all(home / ".local");
        ::setenv("HOME", home.c_str(), 1);
        if (setting.value)
            ::setenv("XDG_STATE_HOME", setting.value->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        ui::virtual_desktop::VirtualDesktop fresh;
        {
            ui::TApplication application(fresh);
            EXPECT_EQ(run_program(), 0);
        }
        ASSERT_EQ(fresh.boxes().size(), 1u);
        EXPECT_EQ(fresh.boxes()[0].request.caption, reminder_caption);
        std::ifstream log(home / ".local/state/vigia.ini");
        std::string line;
        EXPECT_TRUE(std::getline(log, line));
        // The mask leaves the nine permission bits, which must be exactly rwx for the owner, 0700.
        auto const mode = std::filesystem::status(home / ".local/state").permissions();
        EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_all) << "made private";
        // A relative value used as it stands would have made this folder under the working
        // directory.
        EXPECT_FALSE(std::filesystem::exists("relative/state"));
    }
}

}
}
