#pragma once
// A top-level window built from a stored description. Its controls are
// painted in stored order on its background colour; its components are
// bound by name to the fields and handlers the form class publishes.

#include "ui/Component.h"
#include "ui/FormDescription.h"
#include "ui/Timer.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ui {

class Canvas;
class NativeWindow;

class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Screen coordinates of the top-left corner; reading gives the current
    // place, also after someone else moved the window.
    int Left() const;
    int Top() const;
    void SetLeft(int);
    void SetTop(int);
    int ClientWidth() const { return m_size.width; }
    int ClientHeight() const { return m_size.height; }
    void SetClientSize(Extent);

    Color FormColor() const { return m_color; }
    ui::Font const& Font() const { return m_font; }

    bool Visible() const { return m_visible; }
    void Show();
    // Closes the form; closing the main form ends the application.
    void Close();

    // Reads the description: settings, components in stored order (timers
    // armed as their handlers are attached), scaling to the screen.
    void load(FormDescription const&);

    std::vector<TControl*> const& controls() const { return m_controls; }
    NativeWindow* native_window() const { return m_window.get(); }
    void invalidate(Rect) const;
    void set_enabled(bool);

protected:
    // The form class's published fields and handlers, found by name.
    virtual void bind_component(std::string_view name, TComponent&) = 0;
    virtual TTimer::Handler find_method(std::string_view name) = 0;

private:
    friend class TControl;
    void create_window();
    void paint(Canvas&, Rect area) const;
    void scale(FormDescription const&);

    Point m_position {};
    Extent m_size {};
    Color m_color {};
    ui::Font m_font {};
    bool m_visible { false };
    std::vector<TControl*> m_controls;
    std::unique_ptr<NativeWindow> m_window;
};

}
