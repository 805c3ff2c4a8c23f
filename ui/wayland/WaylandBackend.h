#pragma once
// The native Wayland desktop, for compositors that let a client place its
// own surfaces (the layer shell): the strip and the boxes are layer
// surfaces drawn by the program itself into shared memory. Everything
// Wayland-specific stays in ui/wayland/; the class library sees only
// ui::Backend.

#include "ui/Backend.h"

#include <memory>

namespace ui::accessibility {
class AccessibilityBus;
}
namespace ui::posix {
class TerminationSignals;
}

namespace ui::paint {
class TextRenderer;
}

namespace ui::wayland {

using paint::TextRenderer;

class FreeArea;
class NoMemoryToDraw;
class PointerCursor;
class SeatInput;
class WaylandClient;
class WaylandConnection;

class WaylandBackend final : public Backend {
public:
    // Takes over a connection to a compositor that offers what the backend
    // needs (ui::choice::choose_desktop said so).
    explicit WaylandBackend(std::unique_ptr<WaylandConnection>);
    ~WaylandBackend() override;
    WaylandBackend(WaylandBackend const&) = delete;
    WaylandBackend& operator=(WaylandBackend const&) = delete;

    std::int64_t now_ms() override;
    void wait(std::int64_t deadline_ms) override;
    // The area panels leave free on the windows' output, in logical pixels.
    ScreenInfo screen() override;
    Extent measure(Font const&, std::string_view text) override;
    std::unique_ptr<NativeWindow> create_window(WindowRequest const&) override;
    std::unique_ptr<NativeBox> open_box(BoxRequest const&) override;

private:
    void deliver_close_request();
    [[noreturn]] void connection_lost();
    [[noreturn]] static void cannot_draw(NoMemoryToDraw const&);

    std::unique_ptr<WaylandConnection> m_connection;
    std::unique_ptr<SeatInput> m_input;
    std::unique_ptr<PointerCursor> m_cursor;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<WaylandClient> m_client;
    std::unique_ptr<FreeArea> m_free_area;
    std::unique_ptr<posix::TerminationSignals> m_signals;
    std::unique_ptr<accessibility::AccessibilityBus> m_accessibility;
    bool m_close_requested { false }; // a request that came before anyone listened
};

}
