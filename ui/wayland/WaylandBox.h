#pragma once
// A message box on the native Wayland desktop: a layer surface on the top
// layer, centred in the area panels leave free, above the strip and the
// boxes opened before it. It never takes the keyboard on its own: a click
// on OK answers it, and once the user has clicked into it (where the
// compositor hands the keyboard over on demand, which the box asks for once
// the user moves the pointer in it), Enter, Space and Escape answer it too.

#include "ui/Backend.h"
#include "ui/paint/DeviceScale.h"
#include "ui/wayland/SeatInput.h"

#include <memory>

namespace ui::paint {
struct PixelBuffer;
class BoxPicture;
}

namespace ui::accessibility {
class AccessibilityBus;
}

namespace ui::wayland {

using paint::PixelBuffer;
using paint::BoxPicture;

class PaintedSurface;
class WaylandClient;

class WaylandBox final : public NativeBox, private InputTarget {
public:
    WaylandBox(BoxRequest const&, WaylandClient&, accessibility::AccessibilityBus&);
    ~WaylandBox() override;

    bool answered() const override { return m_answered; }

private:
    wl_surface* surface() const override;
    void pointer_moved(Point) override;
    void pointer_left() override;
    void pointer_button(bool pressed) override;
    void key_pressed(xkb_keysym_t) override;
    void keyboard_changed(bool has_keyboard) override;
    void become_focusable();
    void answer();
    void paint(PixelBuffer&, paint::DeviceScale);
    bool on_button() const;

    WaylandClient& m_client;
    accessibility::AccessibilityBus& m_accessibility;
    int m_accessible_box { 0 }; // its number there
    std::unique_ptr<BoxPicture> m_picture;
    Point m_pointer { -1, -1 };
    bool m_pointer_inside { false };
    bool m_pressing { false }; // the button went down on OK and is still down
    bool m_focusable { false }; // asked for the keyboard on demand
    bool m_answered { false };
    std::unique_ptr<PaintedSurface> m_surface; // until answered
};

}
