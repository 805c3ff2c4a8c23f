#pragma once
// The Windows desktop through the system's wide-character calls. The
// application window, zero-size, carries the program's one task-bar button
// and owns every other window and box; everything Win32-specific stays in
// ui/win32/, the class library sees only ui::Backend.

#include "ui/Backend.h"

#include <exception>
#include <memory>
#include <vector>

#include <windows.h>

namespace ui::win32 {

class Win32Fonts;
class Win32Window;

class Win32Backend final : public Backend {
public:
    // Registers the window classes and creates the application window. When
    // that fails the backend still opens, so that the failure is raised when
    // the first window is made and the start-up error box can say so.
    static std::unique_ptr<Win32Backend> open();
    ~Win32Backend() override;
    Win32Backend(Win32Backend const&) = delete;
    Win32Backend& operator=(Win32Backend const&) = delete;

    std::int64_t now_ms() override;
    void wait(std::int64_t deadline_ms) override;
    ScreenInfo screen() override;
    Extent measure(Font const&, std::string_view text) override;
    // Raises EOutOfResources when the system cannot make the window.
    std::unique_ptr<NativeWindow> create_window(WindowRequest const&) override;
    // MessageBoxW: returns once the box is answered; the box's own loop
    // delivers the application's timers through the application window's
    // timer messages. Raises EOutOfResources when the system has no timer
    // or window hook to give the box, and whatever escaped the application's
    // loop inside the box.
    std::unique_ptr<NativeBox> open_box(BoxRequest const&) override;
    // The system's button-face and window-text colours (a high-contrast
    // theme's among them).
    std::optional<Color> system_color(SystemColor) override;

    // For the windows: the first one shown takes the start-up show command.
    void showing(Win32Window&);
    void forget(Win32Window&);

    // A box while its MessageBoxW runs. Each lives in its open_box call's
    // frame, so it stays where it is while boxes open inside it.
    struct OpenBox {
        HWND window { nullptr }; // null until the system has made it
        OpenBox* outer { nullptr };
    };

private:
    Win32Backend(HWND application_window, int show_command);
    static LRESULT CALLBACK application_procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT, WPARAM, LPARAM);
    void turn_box_loop();
    void fail_box_loop();
    void arm_box_timer(std::int64_t due_ms);
    void request_close();

    HWND m_application_window; // null when the system could not make it
    int m_show_command;
    bool m_first_shown { false };
    std::unique_ptr<Win32Fonts> m_fonts;
    std::vector<Win32Window*> m_windows;
    std::vector<Win32Window*> m_shown_on_restore;
    OpenBox* m_innermost_box { nullptr };
    int m_boxes_driving_timers { 0 }; // boxes whose loop delivers the timers
    // What escaped a turn of the application's loop inside a box's loop:
    // raised again from open_box once the boxes have closed.
    std::exception_ptr m_box_loop_failure;
};

}
