#pragma once
// The real Windows desktop under the application object, as the program has
// it, and a user on another thread who finds boxes by their windows and
// answers them. Run on a display (tests/windows/backend.sh).

#include "runtime/windows/WideText.h"
#include "ui/Application.h"
#include "ui/win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <windows.h>
// The application's MessageBox, not the system's macro for MessageBoxW.
#undef MessageBox

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vigia::testing {

// How long the user waits for the program before giving up on it.
constexpr auto patience = std::chrono::seconds(20);
constexpr auto glance = std::chrono::milliseconds(20);

// A box's window: the system's dialog class, found by its caption.
inline HWND box_window(std::string const& caption)
{
    return ::FindWindowW(L"#32770", runtime::windows::to_wide(caption).c_str());
}

// Waits, from the user's thread, until `done` holds; false when it never did.
inline bool wait_until(std::function<bool()> const& done)
{
    auto const give_up = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(glance);
    }
    return true;
}

// Presses the box's OK button, as the user's click does.
inline void press_ok(HWND box)
{
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
}

// True when `upper` is above `lower` among the screen's windows.
inline bool above(HWND upper, HWND lower)
{
    for (HWND below = ::GetWindow(upper, GW_HWNDNEXT); below; below = ::GetWindow(below, GW_HWNDNEXT)) {
        if (below == lower)
            return true;
    }
    return false;
}

// This program's boxes still on the screen.
inline std::vector<HWND> open_boxes()
{
    std::vector<HWND> boxes;
    ::EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            wchar_t name[16] {};
            ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
            if (process == ::GetCurrentProcessId() && std::wstring_view(name) == L"#32770")
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

class Win32BackendTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (user.joinable())
            user.join();
    }

    // The user's part, on a thread of its own: `act` says what went wrong
    // ("" when nothing did). Afterwards every box still open is answered,
    // so that the program's run ends whatever happened.
    void act_as_user(std::function<std::string()> act)
    {
        user = std::thread([this, act = std::move(act)] {
            user_failure = act();
            wait_until([] {
                for (HWND box : open_boxes())
                    press_ok(box);
                return open_boxes().empty();
            });
            user_done = true;
        });
    }

    // Runs the program's loop until the user is done, then checks what the user saw.
    void run_until_user_is_done()
    {
        application.process_until([this] { return user_done.load(); });
        user.join();
        EXPECT_EQ(user_failure, "");
    }

    // The application window, as the task bar sees it.
    static HWND application_window() { return ::FindWindowW(L"VigiaPausaApplication", nullptr); }

    std::unique_ptr<ui::win32::Win32Backend> backend { ui::win32::Win32Backend::open() };
    ui::TApplication application { *backend };
    std::thread user;
    std::string user_failure;
    std::atomic<bool> user_done { false };
};

}
