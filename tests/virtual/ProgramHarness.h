#pragma once
// Runs the real program on the virtual desktop: the real start-up, loop,
// handlers and log file; only time, the screen and the user are scripted.

#include "app/Program.h"
#include "reminder/LogPath.h"
#include "reminder/State.h"
#include "ui/Application.h"
#include "ui/virtual/VirtualDesktop.h"
#include "window/Form1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace vigia::testing {

constexpr std::int64_t second = 1000;
constexpr std::int64_t minute = 60 * second;
constexpr std::int64_t hour = 60 * minute;

inline void set_environment(char const* name, std::string const& value)
{
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

class ProgramTest : public ::testing::Test {
public:
    void SetUp() override
    {
        auto const unique = std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        state_directory = std::filesystem::temp_directory_path() / ("vigia-virtual-" + unique);
        std::filesystem::remove_all(state_directory);
        std::filesystem::create_directories(state_directory);
        set_environment("XDG_STATE_HOME", state_directory.string());
        if (char const* home = std::getenv("HOME"))
            saved_home = home;
#ifdef _WIN32
        std::filesystem::remove_all(log_path());
#endif
        // Every run starts as a fresh process would.
        Form1 = nullptr;
        sentido = segundos = minutos = horas = 0;
    }

    void TearDown() override
    {
        if (saved_home)
            set_environment("HOME", *saved_home);
        std::error_code ignored;
        std::filesystem::permissions(state_directory, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(state_directory, ignored);
#ifdef _WIN32
        std::filesystem::remove_all(log_path(), ignored);
#endif
    }

    // Runs the program to its end; returns its exit code.
    int run() { return run_on(desktop); }

    // The same on another backend (one in front of `desktop`).
    int run_on(ui::Backend& backend)
    {
        ui::TApplication application(backend);
        exit_code = run_program();
        timers_left = !application.timers().empty();
        return *exit_code;
    }

    // Ends the run at a moment with a close request, as the task bar's Close would.
    void close_at(std::int64_t at_ms)
    {
        desktop.at(at_ms, [this] { desktop.request_close(); });
    }

#ifdef _WIN32
    // The program's fixed place on Windows, in the test's Wine prefix.
    std::filesystem::path log_path() const { return vigia::log_path(); }
#else
    std::filesystem::path log_path() const { return state_directory / "vigia.ini"; }
#endif

    std::string log_contents() const
    {
        std::ifstream in(log_path(), std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    void write_log(std::string const& contents) const
    {
        std::ofstream(log_path(), std::ios::binary) << contents;
    }

    ui::virtual_desktop::VirtualWindow& strip() const { return *desktop.window(); }

    ui::virtual_desktop::VirtualDesktop desktop;
    std::filesystem::path state_directory;
    std::optional<int> exit_code;
    std::optional<std::string> saved_home;
    bool timers_left { false };
};

// The caption as the label last drew it.
inline std::string shown_caption(ui::virtual_desktop::VirtualWindow& window)
{
    auto const screen = window.render();
    return screen.texts.empty() ? std::string() : screen.texts.back().second;
}

// The caption a draw of the rotation sets at a moment of the run: the
// counting word, the elapsed count then (plain decimal), or the web address.
inline std::string caption_of_draw(std::uint32_t draw, std::int64_t at_ms)
{
    auto const seconds = at_ms / second;
    switch (draw) {
    case 0:
        return "Contando...";
    case 1:
        return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
    default:
        return "vigia-pausa.example.org/dicas-para-pausas";
    }
}

// The virtual desktop behind a backend whose calls a test can make throw:
// each hook runs before the call is passed on.
class FaultyDesktop final : public ui::Backend {
public:
    explicit FaultyDesktop(ui::virtual_desktop::VirtualDesktop& desktop) : m_desktop(desktop)
    {
        m_desktop.on_close_request = [this] { if (on_close_request) on_close_request(); };
        m_desktop.on_settings_changed = [this] { if (on_settings_changed) on_settings_changed(); };
    }
    ~FaultyDesktop() override
    {
        m_desktop.on_close_request = nullptr;
        m_desktop.on_settings_changed = nullptr;
    }

    std::function<void()> before_screen = [] { };
    std::function<void()> before_measure = [] { };
    std::function<void()> before_create_window = [] { };
    std::function<void(ui::BoxRequest const&)> before_open_box = [](ui::BoxRequest const&) { };
    std::function<void()> before_wait = [] { };
    int boxes_opened { 0 };

    std::int64_t now_ms() override { return m_desktop.now_ms(); }
    void wait(std::int64_t deadline_ms) override
    {
        before_wait();
        m_desktop.wait(deadline_ms);
    }
    ui::ScreenInfo screen() override
    {
        before_screen();
        return m_desktop.screen();
    }
    ui::Extent measure(ui::Font const& font, std::string_view text) override
    {
        before_measure();
        return m_desktop.measure(font, text);
    }
    std::unique_ptr<ui::NativeWindow> create_window(ui::WindowRequest const& request) override
    {
        before_create_window();
        return m_desktop.create_window(request);
    }
    std::unique_ptr<ui::NativeBox> open_box(ui::BoxRequest const& request) override
    {
        before_open_box(request);
        ++boxes_opened;
        return m_desktop.open_box(request);
    }

private:
    ui::virtual_desktop::VirtualDesktop& m_desktop;
};

}
