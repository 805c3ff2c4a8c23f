#pragma once
// A desktop in virtual time, for tests: the real class library and program
// run on it unchanged, only time, the screen and the user are scripted.
//
// The clock stands still while code runs; it moves only when the loop waits,
// straight to the next due timer or the next scripted event. A script can
// stall the loop (the clock jumps while nothing is delivered), resize the
// screen, move the window from outside, answer boxes and send close requests,
// and put a window manager in charge of where windows may be.
// Everything a user would see is recorded.

#include "ui/Backend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui::virtual_desktop {

struct BoxRecord {
    BoxRequest request;
    std::int64_t opened_at { 0 };
    std::optional<std::int64_t> closed_at; // answered, or destroyed
    bool answered { false };
};

struct MoveRecord {
    std::int64_t at { 0 };
    Point position;
};

class VirtualWindow;

// A window manager: where it puts a window of a size that asks to be at a
// place (when shown, and on every move).
using WindowManager = std::function<Point(Point asked, Extent size)>;
// One that keeps windows wholly inside an area: the screen less its panels.
WindowManager keeping_inside(Rect work_area);

class VirtualDesktop final : public Backend {
public:
    VirtualDesktop();
    ~VirtualDesktop() override;

    // --- Backend ---
    std::int64_t now_ms() override { return m_now; }
    void wait(std::int64_t deadline_ms) override;
    ScreenInfo screen() override { return m_screen; }
    Extent measure(Font const&, std::string_view text) override;
    std::unique_ptr<NativeWindow> create_window(WindowRequest const&) override;
    std::unique_ptr<NativeBox> open_box(BoxRequest const&) override;

    // --- the script ---
    // Runs `action` when the clock reaches `at` (in the loop, between events).
    void at(std::int64_t at_ms, std::function<void()> action);
    // The loop stalls: the clock jumps by `milliseconds` with nothing delivered.
    void stall(std::int64_t milliseconds) { m_now += milliseconds; }
    void set_screen(ScreenInfo screen) { m_screen = screen; }
    // None: every move is obeyed, exactly, past the screen's edges too.
    WindowManager window_manager;
    // How long after it opens each box is answered; nullopt leaves it open.
    std::function<std::optional<std::int64_t>(BoxRequest const&)> answer_after =
        [](BoxRequest const&) { return std::optional<std::int64_t> { 1000 }; };
    // Text metrics: the width of one character and the height of a line,
    // given the font's height.
    int character_width { 5 };
    std::function<int(Font const&)> line_height = [](Font const& font) {
        return font.height < 0 ? -font.height + 2 : font.height;
    };
    // A loop that would wait for ever (nothing scripted, no timer) or past
    // this moment has a fault in its test: the wait throws instead.
    std::int64_t give_up_at_ms { std::int64_t { 1000 } * 3600 * 24 * 400 };

    // --- what the user sees ---
    // The windows ever created, kept after they are destroyed.
    VirtualWindow* window() const; // the most recently created one
    std::vector<std::unique_ptr<VirtualWindow>> const& windows() const { return m_windows; }
    std::vector<BoxRecord> const& boxes() const { return m_boxes; }
    std::vector<BoxRecord*> open_boxes();
    void answer(std::size_t box_index);
    void request_close() { if (on_close_request) on_close_request(); }
    void announce_settings_change() { if (on_settings_changed) on_settings_changed(); }

private:

    std::int64_t m_now { 0 };
    ScreenInfo m_screen { 1024, 768, 96 };
    std::multimap<std::int64_t, std::function<void()>> m_actions;
    std::vector<std::unique_ptr<VirtualWindow>> m_windows;
    std::vector<BoxRecord> m_boxes;
};

// What the desktop knows of one window; kept after the window is destroyed.
class VirtualWindow {
public:
    VirtualWindow(VirtualDesktop&, WindowRequest);

    // The native window's operations.
    Point position() const { return m_position; }
    void move(Point); // where the window manager, if any, lets it go
    void resize(Extent size) { m_size = size; }
    void show(); // where the window manager, if any, lets it be
    void hide() { m_shown = false; }
    void set_enabled(bool enabled) { m_enabled = enabled; }
    void invalidate(Rect area) { m_invalidated.push_back(area); }

    // Someone else moves the window.
    void outside_move(Point position) { m_position = position; }
    // The window manager asks the window to close.
    void request_close();
    bool destroyed() const { return m_native == nullptr && m_was_created; }

    WindowRequest const& request() const { return m_request; }
    Extent size() const { return m_size; }
    bool shown() const { return m_shown; }
    bool enabled() const { return m_enabled; }
    std::vector<MoveRecord> const& moves() const { return m_moves; }
    std::vector<Rect> const& invalidated() const { return m_invalidated; }
    void keep_moves(bool keep) { m_keep_moves = keep; }
    std::uint64_t move_count() const { return m_move_count; }

    // Paints the whole window the way a screen would show it.
    struct Rendering {
        int width { 0 };
        int height { 0 };
        std::vector<Color> pixels;                     // row by row, text excluded
        std::vector<std::pair<Point, std::string>> texts; // drawn text and where
        Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };
    Rendering render();

private:
    friend class VirtualDesktop;
    friend class WindowHandle;
    VirtualDesktop& m_desktop;
    NativeWindow* m_native { nullptr }; // while the program holds the window
    bool m_was_created { false };
    WindowRequest m_request;
    Point m_position;
    Extent m_size;
    bool m_shown { false };
    bool m_enabled { true };
    bool m_keep_moves { true };
    std::uint64_t m_move_count { 0 };
    std::vector<MoveRecord> m_moves;
    std::vector<Rect> m_invalidated;
};

}
