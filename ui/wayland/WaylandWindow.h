#pragma once
// A borderless top-level window on the native Wayland desktop: a layer
// surface on the top layer (above ordinary windows, below full-screen ones)
// anchored to the top-left corner of the area panels leave free, placed by
// its margins. It takes neither the keyboard nor the pointer: clicks go to
// the window under it. There is no task-bar entry on this desktop.

#include "ui/Backend.h"
#include "ui/paint/DeviceScale.h"

#include <memory>

namespace ui::paint {
struct PixelBuffer;
}

namespace ui::wayland {

using paint::PixelBuffer;

class PaintedSurface;
class WaylandClient;

class WaylandWindow final : public NativeWindow {
public:
    WaylandWindow(WindowRequest const&, WaylandClient&);
    ~WaylandWindow() override;

    // Coordinates count from the free area's top-left corner.
    Point position() const override { return m_position; }
    void move(Point) override;
    void resize(Extent) override;
    void show() override;
    void hide() override;
    void set_enabled(bool) override {} // it takes no input at all
    void invalidate(Rect) override;

private:
    void paint(PixelBuffer&, paint::DeviceScale);

    WaylandClient& m_client;
    Color m_background;
    Point m_position;
    Extent m_size;
    std::unique_ptr<PaintedSurface> m_surface; // while shown
};

}
