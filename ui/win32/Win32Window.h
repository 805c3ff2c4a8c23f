#pragma once
// A borderless pop-up owned by the application window (so it has no
// task-bar button of its own).

#include "ui/Backend.h"

#include <windows.h>

namespace ui::win32 {

class Win32Backend;
class Win32Fonts;

class Win32Window final : public NativeWindow {
public:
    Win32Window(WindowRequest const&, HWND owner, Win32Backend&, Win32Fonts&);
    ~Win32Window() override;
    Win32Window(Win32Window const&) = delete;
    Win32Window& operator=(Win32Window const&) = delete;

    Point position() const override;
    void move(Point) override;
    void resize(Extent) override;
    void show() override;
    void hide() override;
    void set_enabled(bool) override;
    void invalidate(Rect) override;

    // Shows the window with a show command of the system (SW_...), without
    // taking the activation unless the command asks for it.
    void show_as(int show_command);
    // Null when the system could not make the window.
    HWND handle() const { return m_window; }

    static void register_class();

private:
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT, WPARAM, LPARAM);

    HWND m_window { nullptr };
    Win32Backend& m_backend;
    Win32Fonts& m_fonts;
};

}
