#include "ui/fltk/FltkBox.h"

#include "ui/BoxLayout.h"
#include "ui/Scale.h"
#include "ui/fltk/FltkScreen.h"
#include "ui/fltk/BoxWindow.h"
#include "ui/fltk/WindowTitle.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

namespace ui::fltk {

namespace {

// The error sign, drawn to fill its square.
class ErrorIcon final : public Fl_Widget {
public:
    explicit ErrorIcon(Rect area) : Fl_Widget(area.left, area.top, area.width, area.height) {}

    void draw() override
    {
        using namespace box_layout;
        int const inset = ui::scale_rounded(w(), cross_inset, cross_drawn_at_size);
        int const thickness = std::max(1, ui::scale_rounded(w(), cross_width, cross_drawn_at_size));
        fl_color(fl_rgb_color(error_disc.red, error_disc.green, error_disc.blue));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(fl_rgb_color(error_cross.red, error_cross.green, error_cross.blue));
        fl_line_style(FL_SOLID | FL_CAP_ROUND, thickness);
        fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
        fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
        fl_line_style(0);
    }
};

}

FltkBox::FltkBox(BoxRequest const& request, FltkScreen const& screen)
    : m_caption(request.caption)
    , m_text(request.text)
{
    bool const has_icon = request.icon == BoxIcon::error;
    auto const info = screen.info();
    int const text_size = box_layout::text_size(info.pixels_per_inch);
    int text_width = box_layout::wrap_width(info.pixels_per_inch);
    int text_height = 0;
    fl_font(FL_HELVETICA, text_size);
    fl_measure(m_text.c_str(), text_width, text_height, 0);
    auto const layout = box_layout::lay_out(info.pixels_per_inch, has_icon, { text_width, text_height }, fl_height());
    int const width = layout.size.width;
    int const height = layout.size.height;

    auto const origin = screen.origin();
    m_window = std::make_unique<BoxWindow>(
        origin.x + (info.width - width) / 2, origin.y + (info.height - height) / 2, width, height);
    m_window->label(m_caption.c_str());
    m_window->callback(&FltkBox::on_answer, this); // Escape and the close request

    if (has_icon)
        new ErrorIcon(layout.icon);
    auto* text = new Fl_Box(layout.text.left, layout.text.top, layout.text.width, layout.text.height);
    text->label(m_text.c_str());
    text->labelsize(text_size);
    text->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);

    auto const& button = layout.button;
    auto* ok = new Fl_Return_Button(button.left, button.top, button.width, button.height, box_layout::ok_label);
    ok->labelsize(text_size);
    ok->callback(&FltkBox::on_answer, this);
    m_window->end();
    m_window->set_modal();

    // Once the user puts the focus on the box, the button has it (the first
    // control that takes the keyboard): Enter (its shortcut) and Space
    // answer. Until then the keyboard stays with the window the user types
    // in, and the box, above every ordinary window, waits for a click. (Told
    // to take the focus now, FLTK would ask the window manager to activate
    // the box.)
    m_window->create(request.owned_by_application);
    set_window_title(fl_xid(m_window.get()), m_caption);
    m_window->map();
}

FltkBox::~FltkBox()
{
    m_window->hide();
}

void FltkBox::on_answer(Fl_Widget*, void* self)
{
    auto& box = *static_cast<FltkBox*>(self);
    box.m_answered = true;
    box.m_window->hide();
}

}
