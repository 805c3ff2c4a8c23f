#pragma once
// What a desktop (or the virtual-time test desktop) supplies to the class
// library: a clock and a way to wait, the screen, text measurement, native
// windows and message boxes. Everything else (timers, forms, controls,
// boxes' modality, error reporting) lives once in ui/ above these primitives.

#include "ui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The process's exit code when no desktop can be reached, or the one in use
// goes away.
inline constexpr int exit_code_no_display = 1;

// Drawing inside a window, in window coordinates.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill(Rect, Color) = 0;
    virtual void draw_picture(Point at, Picture const&) = 0;
    // Draws one line of text with the top of the line at `at`.
    virtual void draw_text(Point at, Font const&, std::string_view text) = 0;
};

struct WindowRequest {
    std::string title;      // the task-bar text
    std::string class_name; // a stable name for the window's kind
    Rect bounds;            // screen coordinates, outer size (no frame)
    Color background;
    Icon const* icon { nullptr };
};

// A borderless top-level window.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // The window's current place on the screen, including moves made by others.
    virtual Point position() const = 0;
    // Moves at once, exactly where asked (also past the screen's edges),
    // without activating or restacking the window.
    virtual void move(Point) = 0;
    virtual void resize(Extent) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A disabled window takes no input (while a modal box is open).
    virtual void set_enabled(bool) = 0;
    // Asks for the area to be repainted when the window next paints.
    virtual void invalidate(Rect) = 0;

    // Set by the class library: paints the area through the canvas.
    std::function<void(Canvas&, Rect area)> on_paint;
    // Set by the class library: the desktop asks the window to close.
    std::function<void()> on_close_request;
};

enum class BoxIcon { none, error };

struct BoxRequest {
    std::string caption;
    std::string text;
    BoxIcon icon { BoxIcon::none };
    // Owned by the application (modal to the program) or by no window at all
    // (the start-up error box).
    bool owned_by_application { true };
};

// A modal message box with one OK button, open until answered or destroyed.
class NativeBox {
public:
    virtual ~NativeBox() = default; // destroying an open box closes it
    virtual bool answered() const = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds on a monotonic clock.
    virtual std::int64_t now_ms() = 0;
    // Handles the native events that are pending; when there are none, sleeps
    // until one arrives or the clock reaches deadline_ms (no busy polling).
    virtual void wait(std::int64_t deadline_ms) = 0;

    // The primary display as the desktop has it now (its size may have changed
    // since the last call): its size and its pixels per inch.
    virtual ScreenInfo screen() = 0;
    // The width and height of one line of text in a font.
    virtual Extent measure(Font const&, std::string_view text) = 0;

    virtual std::unique_ptr<NativeWindow> create_window(WindowRequest const&) = 0;
    // Shows a box at once; the caller keeps the loop running until it is
    // answered. A desktop whose boxes run a loop of the system's own returns
    // only once the box is answered, calling on_box_loop_turn from that loop.
    virtual std::unique_ptr<NativeBox> open_box(BoxRequest const&) = 0;

    // The colour the desktop's settings give a system colour; nothing keeps
    // the colour the form stores for it.
    virtual std::optional<Color> system_color(SystemColor) { return std::nullopt; }

    // Set by the class library: a close request for the whole application
    // (its task-bar entry's Close, a termination signal, the session ending).
    std::function<void()> on_close_request;
    // Set by the class library: the desktop announced changed settings.
    std::function<void()> on_settings_changed;
    // Set by the class library: one turn of the application's loop inside a
    // box's own loop. Delivers the timer that is due, if one is, and returns
    // the time to be called again; nothing when the application is ending
    // and the boxes still open are to close.
    std::function<std::optional<std::int64_t>()> on_box_loop_turn;
};

}
