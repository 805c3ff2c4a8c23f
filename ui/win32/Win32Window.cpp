/*
 * Wraps one pop-up window and turns its system messages into the paint and close callbacks. The
 * object's address travels through the creation call into the window's user data, where the window
 * procedure finds it again for later messages. Showing goes through the backend, which either
 * calls back into show_as at once or holds the window until the application window is restored.
 * The class must be registered before the first window is made.
 */
#include "ui/win32/Win32Window.h"

#include "runtime/windows/WideText.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Win32Backend.h"

namespace ui::win32 {

namespace {
constexpr wchar_t const* window_class = L"VigiaPausaWindow";
// Moves and resizes that leave the stacking order and the activation alone.
constexpr UINT quiet_position = SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE;
}

void Win32Window::register_class()
{
    WNDCLASSEXW klass {};
    klass.cbSize = sizeof klass;
    klass.lpfnWndProc = &Win32Window::procedure;
    klass.hInstance = ::GetModuleHandleW(nullptr);
    klass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    klass.lpszClassName = window_class;
    ::RegisterClassExW(&klass);
}

Win32Window::Win32Window(WindowRequest const& request, HWND owner, Win32Backend& backend, Win32Fonts& fonts)
    : m_backend(backend)
    , m_fonts(fonts)
{
    // Messages sent during this call arrive while m_window is still null, so the procedure gives
    // them the default handling; handle() takes over once the handle is stored.
    m_window = ::CreateWindowExW(0, window_class, runtime::windows::to_wide(request.title).c_str(), WS_POPUP,
        request.bounds.left, request.bounds.top, request.bounds.width, request.bounds.height, owner, nullptr,
        ::GetModuleHandleW(nullptr), this);
}

Win32Window::~Win32Window()
{
    // The backend drops its pointers first, so a later restore cannot show a destroyed object.
    // Clearing the user data then keeps the messages of DestroyWindow away from this
    // half-destroyed object.
    m_backend.forget(*this);
    if (m_window) {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
}

Point Win32Window::position() const
{
    RECT rect {};
    ::GetWindowRect(m_window, &rect);
    return { rect.left, rect.top };
}

void Win32Window::move(Point to)
{
    ::SetWindowPos(m_window, nullptr, to.x, to.y, 0, 0, quiet_position | SWP_NOSIZE);
}

void Win32Window::resize(Extent size)
{
    ::SetWindowPos(m_window, nullptr, 0, 0, size.width, size.height, quiet_position | SWP_NOMOVE);
}

void Win32Window::show()
{
    // The backend picks the show command, since the first window shown follows the start-up one.
    m_backend.showing(*this);
}

void Win32Window::show_as(int show_command)
{
    ::ShowWindow(m_window, show_command);
    ::UpdateWindow(m_window);
}

void Win32Window::hide()
{
    ::ShowWindow(m_window, SW_HIDE);
}

void Win32Window::set_enabled(bool enabled)
{
    ::EnableWindow(m_window, enabled ? TRUE : FALSE);
}

void Win32Window::invalidate(Rect area)
{
    // The area joins what is already waiting to be repainted; painting itself happens when
    // WM_PAINT arrives.
    RECT const rect { area.left, area.top, area.right(), area.bottom() };
    ::InvalidateRect(m_window, &rect, FALSE);
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // WM_NCCREATE comes before WM_CREATE and carries the pointer given to CreateWindowExW.
    if (message == WM_NCCREATE) {
        auto const* creation = reinterpret_cast<CREATESTRUCTW const*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->m_window == window)
        return self->handle(message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole area
    case WM_PAINT: {
        PAINTSTRUCT paint {};
        // BeginPaint also marks the area as painted, so it runs even without a callback; otherwise
        // the system would keep sending WM_PAINT.
        HDC const dc = ::BeginPaint(m_window, &paint);
        // From edges to a size: left 10 and right 110 give a width of 100.
        Rect const area { paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
            paint.rcPaint.bottom - paint.rcPaint.top };
        if (on_paint && !area.empty()) {
            GdiCanvas canvas(dc, m_fonts);
            on_paint(canvas, area);
        }
        ::EndPaint(m_window, &paint);
        return 0;
    }
    // The default handling would destroy the window here; returning 0 leaves its lifetime to the
    // owning object.
    case WM_CLOSE:
        if (on_close_request)
            on_close_request();
        return 0;
    default:
        return ::DefWindowProcW(m_window, message, wparam, lparam);
    }
}

}
