#pragma once
// The X11 desktop, on Xlib alone: one loop that sleeps in poll() on the
// display's connection and the signal pipe, windows painted by the painter
// into memory and sent to the server. The class library sees only
// ui::Backend.

#include "ui/Backend.h"
#include "ui/paint/FontMatch.h"

#include <X11/Xlib.h>

#include <memory>

namespace ui::accessibility {
class AccessibilityBus;
}
namespace ui::paint {
class TextRenderer;
}
namespace ui::posix {
class TerminationSignals;
}

namespace ui::x11 {

class BoxStack;
class PrimaryMonitor;
class X11Display;
class TopLevelWindows;

class X11Backend final : public Backend {
public:
    // Connects to the display named by $DISPLAY; null, after saying why on
    // standard error, when there is none to connect to or its pixels are
    // not ones the painter's can be shown in.
    static std::unique_ptr<X11Backend> open();
    ~X11Backend() override;
    X11Backend(X11Backend const&) = delete;
    X11Backend& operator=(X11Backend const&) = delete;

    std::int64_t now_ms() override;
    void wait(std::int64_t deadline_ms) override;
    ScreenInfo screen() override;
    Extent measure(Font const&, std::string_view text) override;
    std::unique_ptr<NativeWindow> create_window(WindowRequest const&) override;
    std::unique_ptr<NativeBox> open_box(BoxRequest const&) override;

private:
    explicit X11Backend(Display*);
    void handle_queued();
    void flush();
    void deliver_close_request();

    paint::FontSettings m_font_settings; // the desktop's, read once
    std::unique_ptr<paint::TextRenderer> m_text;
    std::unique_ptr<X11Display> m_x11;
    std::unique_ptr<PrimaryMonitor> m_monitor;
    std::unique_ptr<BoxStack> m_boxes;
    std::unique_ptr<TopLevelWindows> m_windows;
    std::unique_ptr<posix::TerminationSignals> m_signals;
    std::unique_ptr<accessibility::AccessibilityBus> m_accessibility;
    bool m_close_requested { false }; // a request that came before anyone listened
    bool m_slept_to_deadline { false }; // the last wait ran to its deadline
    unsigned long m_flushed_before { 0 }; // the number of the first request not yet flushed
};

}
