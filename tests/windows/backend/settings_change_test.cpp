// The regional settings changed while the program runs: the system's
// WM_SETTINGCHANGE makes our reading of them run again, and the next log
// line uses what it returns. Wine keeps a process's regional values for its
// whole life, so the change is made below our reading, in the system's
// answers to it; that the system's own answers change is for real Windows.

#include "BackendHarness.h"
#include "ImportPatch.h"

#include "reminder/LogPath.h"
#include "runtime/FormatSettings.h"
#include "window/Form1.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>

namespace vigia::testing {
namespace {

// The time separator the changed settings give.
constexpr std::wstring_view changed_separator = L".";
constexpr char const* reminder_caption = "J\xc3\xa1 passou uma hora!";

ImportPatch const* patched = nullptr;

int WINAPI changed_locale_info(LPCWSTR locale, LCTYPE item, LPWSTR text, int size)
{
    if (item != LOCALE_STIME)
        return patched->original<decltype(&::GetLocaleInfoEx)>()(locale, item, text, size);
    int const needed = static_cast<int>(changed_separator.size()) + 1;
    if (size == 0)
        return needed;
    if (size < needed)
        return 0;
    changed_separator.copy(text, changed_separator.size());
    text[changed_separator.size()] = L'\0';
    return needed;
}

class SettingsChange : public Win32BackendTest {
protected:
    void SetUp() override { std::filesystem::remove(log_path()); }
    void TearDown() override
    {
        Win32BackendTest::TearDown();
        application.DestroyForms();
        Form1 = nullptr;
        std::filesystem::remove(log_path());
        runtime::reload_format_settings();
    }
};

TEST_F(SettingsChange, IsReadAgainAndTheNextLineUsesIt)
{
    runtime::reload_format_settings();
    ASSERT_EQ(runtime::format_settings().time_separator, ":");
    application.CreateForm(Form1);
    {
        ImportPatch const patch("kernel32.dll", "GetLocaleInfoEx", reinterpret_cast<void const*>(&changed_locale_info));
        patched = &patch;
        // What the system sends every window when the user has changed them.
        ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
            static_cast<UINT>(std::chrono::milliseconds(patience).count()), nullptr);
        patched = nullptr;
    }
    // The hour's handler, answered by the user, writes the next line.
    act_as_user([]() -> std::string {
        if (!wait_until([] { return box_window(reminder_caption) != nullptr; }))
            return "no reminder";
        press_ok(box_window(reminder_caption));
        return "";
    });
    application.dispatch([] { Form1->Timer1Timer(Form1->Timer1); });
    user.join();
    EXPECT_EQ(user_failure, "");

    std::ifstream in(log_path(), std::ios::binary);
    std::string const line { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(^[0-9]{1,2}\.[0-9]{2}\.[0-9]{2})"))) << line;
}

}
}
