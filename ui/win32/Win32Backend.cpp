#include "ui/win32/Win32Backend.h"

#include "runtime/Exceptions.h"
#include "runtime/windows/WideText.h"
#include "ui/win32/Win32Fonts.h"
#include "ui/win32/Win32Window.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace ui::win32 {

namespace {

constexpr wchar_t const* application_class = L"VigiaPausaApplication";
constexpr wchar_t const* icon_resource = L"MAINICON";
// The timer of the application window that drives the application's timers
// while a box runs its own loop.
constexpr UINT_PTR box_loop_timer = 1;
// The longest wait one timer message or one sleep covers.
constexpr std::int64_t longest_wait_ms = std::numeric_limits<std::int32_t>::max();
// The show commands of the start-up information that the main window obeys.
constexpr int show_maximised = SW_SHOWMAXIMIZED;        // 3
constexpr int show_minimised_inactive = SW_SHOWMINNOACTIVE; // 7
// A box's window class (the system's dialog class).
constexpr wchar_t const* box_class = L"#32770";
// What the errors raised here say.
constexpr std::string_view window_error = "Error creating window";
constexpr std::string_view hook_error = "Not enough window hooks available";

// The box whose window is being made, for the creation hook.
thread_local Win32Backend::OpenBox* box_being_made = nullptr;
thread_local HHOOK box_hook = nullptr;

// Notes the box's window as the system makes it.
LRESULT CALLBACK note_box_window(int code, WPARAM wparam, LPARAM lparam)
{
    if (code == HCBT_CREATEWND && box_being_made && !box_being_made->window) {
        auto const window = reinterpret_cast<HWND>(wparam);
        wchar_t name[16] {};
        ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
        if (std::wstring_view(name) == box_class)
            box_being_made->window = window;
    }
    return ::CallNextHookEx(box_hook, code, wparam, lparam);
}

int startup_show_command()
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

// The system's error code says nothing here: a window refused by a hook
// leaves whatever code an earlier call set.
[[noreturn]] void raise_window_error()
{
    throw runtime::EOutOfResources(std::string(window_error));
}

// The answer is known once MessageBoxW returns.
class AnsweredBox final : public NativeBox {
public:
    bool answered() const override { return true; }
};

}

std::unique_ptr<Win32Backend> Win32Backend::open()
{
    HINSTANCE const module = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW klass {};
    klass.cbSize = sizeof klass;
    klass.lpfnWndProc = &Win32Backend::application_procedure;
    klass.hInstance = module;
    klass.hIcon = ::LoadIconW(module, icon_resource);
    klass.lpszClassName = application_class;
    ::RegisterClassExW(&klass);
    Win32Window::register_class();

    // Zero-size, in the middle of the screen, as the task bar's window.
    int const x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    int const y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    HWND const window = ::CreateWindowExW(0, application_class, L"",
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0, nullptr, nullptr, module,
        nullptr);
    auto backend = std::unique_ptr<Win32Backend>(new Win32Backend(window, startup_show_command()));
    if (window)
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(backend.get()));
    return backend;
}

Win32Backend::Win32Backend(HWND application_window, int show_command)
    : m_application_window(application_window)
    , m_show_command(show_command)
    , m_fonts(std::make_unique<Win32Fonts>())
{
}

Win32Backend::~Win32Backend()
{
    if (m_application_window) {
        ::SetWindowLongPtrW(m_application_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_application_window);
    }
}

std::int64_t Win32Backend::now_ms()
{
    return static_cast<std::int64_t>(::GetTickCount64());
}

void Win32Backend::wait(std::int64_t deadline_ms)
{
    auto const dispatch_pending = [] {
        bool any = false;
        MSG message {};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        return any;
    };
    if (dispatch_pending())
        return;
    auto const remaining = std::clamp<std::int64_t>(deadline_ms - now_ms(), 0, longest_wait_ms);
    ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(remaining), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    dispatch_pending();
}

ScreenInfo Win32Backend::screen()
{
    HDC const screen = ::GetDC(nullptr);
    int const pixels_per_inch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return { ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), pixels_per_inch };
}

Extent Win32Backend::measure(Font const& font, std::string_view text)
{
    return m_fonts->measure(font, text);
}

std::unique_ptr<NativeWindow> Win32Backend::create_window(WindowRequest const& request)
{
    if (!m_application_window)
        raise_window_error();
    // The task bar shows the application window with the window's title.
    ::SetWindowTextW(m_application_window, runtime::windows::to_wide(request.title).c_str());
    auto window = std::make_unique<Win32Window>(request, m_application_window, *this, *m_fonts);
    if (!window->handle())
        raise_window_error();
    m_windows.push_back(window.get());
    return window;
}

std::optional<Color> Win32Backend::system_color(SystemColor which)
{
    COLORREF const colour = ::GetSysColor(which == SystemColor::button_face ? COLOR_BTNFACE : COLOR_WINDOWTEXT);
    return Color { GetRValue(colour), GetGValue(colour), GetBValue(colour) };
}

void Win32Backend::showing(Win32Window& window)
{
    if (!m_first_shown) {
        // The first window shown is the main window: it takes the show
        // command the program was started with, and the task-bar button appears.
        m_first_shown = true;
        if (m_show_command == show_minimised_inactive) {
            ::ShowWindow(m_application_window, SW_SHOWMINNOACTIVE);
            m_shown_on_restore.push_back(&window);
            return;
        }
        ::ShowWindow(m_application_window, SW_SHOWNORMAL);
        window.show_as(m_show_command == show_maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
        return;
    }
    if (::IsIconic(m_application_window)) {
        m_shown_on_restore.push_back(&window);
        return;
    }
    window.show_as(SW_SHOW);
}

void Win32Backend::forget(Win32Window& window)
{
    std::erase(m_windows, &window);
    std::erase(m_shown_on_restore, &window);
}

std::unique_ptr<NativeBox> Win32Backend::open_box(BoxRequest const& request)
{
    bool const owned = request.owned_by_application;
    UINT const style = MB_OK | (request.icon == BoxIcon::error ? MB_ICONERROR : 0U)
        | (owned ? MB_APPLMODAL : MB_TASKMODAL | MB_SETFOREGROUND);
    if (!owned) {
        // The start-up box: no form is left to deliver events to, and
        // nothing closes it but the user.
        ::MessageBoxW(nullptr, runtime::windows::to_wide(request.text).c_str(),
            runtime::windows::to_wide(request.caption).c_str(), style);
        return std::make_unique<AnsweredBox>();
    }

    // The application's timers go on from the box's loop.
    struct DrivingTimers {
        Win32Backend& backend;
        explicit DrivingTimers(Win32Backend& driving) : backend(driving) { ++backend.m_boxes_driving_timers; }
        ~DrivingTimers()
        {
            if (--backend.m_boxes_driving_timers == 0)
                ::KillTimer(backend.m_application_window, box_loop_timer);
        }
    } const driving(*this);
    arm_box_timer(now_ms());

    // The box's window is noted as the system makes it, so that the box can
    // be closed when the application ends.
    HHOOK const hook = ::SetWindowsHookExW(WH_CBT, &note_box_window, nullptr, ::GetCurrentThreadId());
    if (!hook)
        throw runtime::EOutOfResources(std::string(hook_error));
    OpenBox box { nullptr, m_innermost_box };
    struct Opened {
        Win32Backend& backend;
        OpenBox& box;
        HHOOK hook;
        HHOOK saved_hook;
        OpenBox* saved_target;
        ~Opened()
        {
            ::UnhookWindowsHookEx(hook);
            box_hook = saved_hook;
            box_being_made = saved_target;
            backend.m_innermost_box = box.outer;
        }
    } const opened { *this, box, hook, std::exchange(box_hook, hook), std::exchange(box_being_made, &box) };
    m_innermost_box = &box;
    ::MessageBoxW(m_application_window, runtime::windows::to_wide(request.text).c_str(),
        runtime::windows::to_wide(request.caption).c_str(), style);
    // A failure in this box's loop goes on from here, to the handler that
    // opened the box.
    if (m_box_loop_failure)
        std::rethrow_exception(std::exchange(m_box_loop_failure, nullptr));
    return std::make_unique<AnsweredBox>();
}

// One turn of the application's loop inside the innermost box's loop; once
// the application is ending, or the turn failed, the boxes close one after
// the other.
void Win32Backend::turn_box_loop()
{
    if (m_boxes_driving_timers == 0) {
        ::KillTimer(m_application_window, box_loop_timer);
        return;
    }
    try {
        if (!m_box_loop_failure) {
            auto const next = on_box_loop_turn ? on_box_loop_turn() : std::optional<std::int64_t> {};
            if (next) {
                arm_box_timer(*next);
                return;
            }
        }
        if (m_innermost_box && m_innermost_box->window)
            ::EndDialog(m_innermost_box->window, IDOK);
        arm_box_timer(now_ms()); // the next box out closes in turn
    } catch (...) {
        fail_box_loop();
    }
}

// Nothing may escape into the system's loop: the failure being handled is
// raised from the innermost box's open_box once that box has closed.
void Win32Backend::fail_box_loop()
{
    if (!m_box_loop_failure)
        m_box_loop_failure = std::current_exception();
    if (m_innermost_box && m_innermost_box->window)
        ::EndDialog(m_innermost_box->window, IDOK);
}

void Win32Backend::arm_box_timer(std::int64_t due_ms)
{
    auto const delay = std::clamp<std::int64_t>(due_ms - now_ms(), 0, longest_wait_ms);
    if (!::SetTimer(m_application_window, box_loop_timer, static_cast<UINT>(delay), nullptr))
        throw runtime::EOutOfResources(std::string(runtime::not_enough_timers));
}

void Win32Backend::request_close()
{
    if (on_close_request)
        on_close_request();
    if (m_boxes_driving_timers == 0)
        return;
    try {
        arm_box_timer(now_ms()); // an open box hears of it at once
    } catch (...) {
        fail_box_loop();
    }
}

LRESULT CALLBACK Win32Backend::application_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto* self = reinterpret_cast<Win32Backend*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self)
        return self->handle(message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Backend::handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_TIMER:
        if (wparam == box_loop_timer) {
            turn_box_loop();
            return 0;
        }
        break;
    case WM_CLOSE: // the task-bar button's Close
        request_close();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // no close query: the program consents
    case WM_ENDSESSION:
        if (wparam)
            request_close();
        return 0;
    case WM_SETTINGCHANGE:
        if (on_settings_changed)
            on_settings_changed();
        break;
    case WM_SIZE:
        if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) {
            // Restored from the task bar: the windows held back are shown,
            // wherever the crawl has taken them meanwhile.
            for (auto* window : std::exchange(m_shown_on_restore, {}))
                window->show_as(SW_SHOWNOACTIVATE);
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcW(m_application_window, message, wparam, lparam);
}

}
