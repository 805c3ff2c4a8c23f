#pragma once
// The real desktop: an X11 display through FLTK 1.3. Everything FLTK-specific
// stays in ui/fltk/; the class library sees only ui::Backend.

#include "ui/Backend.h"

#include <memory>

namespace ui::posix {
class TerminationSignals;
}

namespace ui::fltk {

class FltkScreen;
class FltkFonts;

class FltkBackend final : public Backend {
public:
    // Connects to the display named by $DISPLAY; null, after saying why on
    // standard error, when there is none to connect to.
    static std::unique_ptr<FltkBackend> open();
    ~FltkBackend() override;
    FltkBackend(FltkBackend const&) = delete;
    FltkBackend& operator=(FltkBackend const&) = delete;

    std::int64_t now_ms() override;
    void wait(std::int64_t deadline_ms) override;
    ScreenInfo screen() override;
    Extent measure(Font const&, std::string_view text) override;
    std::unique_ptr<NativeWindow> create_window(WindowRequest const&) override;
    std::unique_ptr<NativeBox> open_box(BoxRequest const&) override;

private:
    FltkBackend();
    void deliver_close_request();
    static void signalled(int fd, void* self);

    std::unique_ptr<FltkScreen> m_screen;
    std::unique_ptr<FltkFonts> m_fonts;
    std::unique_ptr<posix::TerminationSignals> m_signals;
    bool m_close_requested { false }; // a request that came before anyone listened
    bool m_slept_to_deadline { false }; // the last wait ran to its deadline
};

}
