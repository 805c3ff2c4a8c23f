// The system calls a box needs, refused: the box is not left half made, the
// error is raised to the code that asked for the box, and the next box
// works once the system gives again.

#include "BackendHarness.h"
#include "ImportPatch.h"

#include "runtime/Exceptions.h"

#include <functional>
#include <optional>
#include <string>

namespace vigia::testing {
namespace {

constexpr char const* caption = "Caixa recusada";
// The period of a timer of the application's, so that a box's loop turns,
// and asks for its timer again, while the user can see the box.
constexpr unsigned turn_ms = 300;

// How many calls of a system function go through before it refuses.
int calls_allowed = 0;
ImportPatch const* patched = nullptr;

template<class Result>
bool refuse(Result& result, Result refused)
{
    if (calls_allowed-- > 0)
        return false;
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    result = refused;
    return true;
}

UINT_PTR WINAPI refusing_timer(HWND window, UINT_PTR id, UINT delay, TIMERPROC procedure)
{
    UINT_PTR result = 0;
    if (refuse(result, UINT_PTR { 0 }))
        return result;
    return patched->original<decltype(&::SetTimer)>()(window, id, delay, procedure);
}

HHOOK WINAPI refusing_hook(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread)
{
    HHOOK result = nullptr;
    if (refuse(result, HHOOK { nullptr }))
        return result;
    return patched->original<decltype(&::SetWindowsHookExW)>()(kind, procedure, module, thread);
}

struct Refusal {
    std::string name;
    char const* function;
    void const* stand_in;
    int calls_allowed;
    bool box_shown; // the box was on the screen before the refusal
    std::string message;
};

void PrintTo(Refusal const& refusal, std::ostream* out) { *out << refusal.name; }

class UncheckedCalls : public Win32BackendTest, public ::testing::WithParamInterface<Refusal> { };

TEST_P(UncheckedCalls, RaiseTheErrorAndLeaveNoBoxBehind)
{
    auto const& refusal = GetParam();
    application.timers().arm(backend->now_ms(), turn_ms, [] { });
    std::atomic<bool> box_seen { false };
    act_as_user([&]() -> std::string {
        // Watches for the box until the box's call is over.
        wait_until([&] {
            box_seen = box_seen || box_window(caption) != nullptr;
            return user_done.load();
        });
        return "";
    });
    std::optional<std::string> raised;
    {
        calls_allowed = refusal.calls_allowed;
        ImportPatch const patch("user32.dll", refusal.function, refusal.stand_in);
        patched = &patch;
        try {
            application.MessageBox("Texto", caption);
        } catch (runtime::EOutOfResources const& error) {
            raised = error.what();
        }
        patched = nullptr;
    }
    user_done = true;
    user.join();
    EXPECT_EQ(raised, refusal.message);
    EXPECT_EQ(box_seen, refusal.box_shown);
    EXPECT_EQ(box_window(caption), nullptr) << "the box stayed open";

    // The system gives again: a box opens and is answered as usual.
    user_done = false;
    act_as_user([]() -> std::string {
        if (!wait_until([] { return box_window(caption) != nullptr; }))
            return "no box after the refusal";
        press_ok(box_window(caption));
        return "";
    });
    application.MessageBox("Texto", caption);
    user.join();
    EXPECT_EQ(user_failure, "");
}

INSTANTIATE_TEST_SUITE_P(Refusals, UncheckedCalls,
    ::testing::Values(
        Refusal { "TimerBeforeTheBox", "SetTimer", reinterpret_cast<void const*>(&refusing_timer), 0, false,
            std::string(runtime::not_enough_timers) },
        Refusal { "TimerInsideTheBox", "SetTimer", reinterpret_cast<void const*>(&refusing_timer), 2, true,
            std::string(runtime::not_enough_timers) },
        Refusal { "WindowHook", "SetWindowsHookExW", reinterpret_cast<void const*>(&refusing_hook), 0, false,
            "Not enough window hooks available" }),
    [](auto const& test_info) { return test_info.param.name; });

}
}
