#pragma once
// A borderless top-level window on the X display, painted by its owner.

#include "ui/Backend.h"

#include <memory>
#include <string>

class Fl_RGB_Image;

namespace ui::fltk {

class FltkFonts;
class FltkScreen;
class WindowPlacement;

class FltkWindow final : public NativeWindow {
public:
    FltkWindow(WindowRequest const&, FltkScreen const&, FltkFonts&);
    ~FltkWindow() override;

    // Coordinates count from the primary monitor's top-left corner.
    Point position() const override;
    void move(Point) override;
    void resize(Extent) override;
    void show() override;
    void hide() override;
    void set_enabled(bool) override;
    void invalidate(Rect) override;

private:
    class Surface;
    friend class Surface;
    void paint();
    void close_requested();

    FltkScreen const& m_screen;
    FltkFonts& m_fonts;
    Color m_background;
    std::string m_title;      // FLTK keeps these pointers
    std::string m_class_name;
    std::unique_ptr<Fl_RGB_Image> m_icon;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<WindowPlacement> m_placement; // where it is, on the X screen
};

}
