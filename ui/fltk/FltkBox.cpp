#include "ui/fltk/FltkBox.h"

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

// Layout, in pixels on a screen of this many pixels per inch; scaled to the
// screen's own, as the strip is.
constexpr int laid_out_for_pixels_per_inch = 96;
namespace laid_out {
constexpr int margin = 12;
constexpr int icon_size = 32;
constexpr int icon_gap = 12;
constexpr int widest_text = 640;
constexpr int narrowest_box = 180;
constexpr int button_width = 80;
constexpr int button_height = 26;
constexpr int button_gap = 14;
constexpr int text_size = 14;
}
// FLTK draws a label inside its box this far from the left and right sides.
constexpr int label_inset = 3;

constexpr char const* ok_label = "OK";

// The error sign: a red disc with a white cross.
class ErrorIcon final : public Fl_Widget {
public:
    ErrorIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

    void draw() override
    {
        // A cross 10 pixels in from each side and 3 wide, in a 32-pixel disc.
        int const cross_inset = ui::scale_rounded(w(), 10, laid_out::icon_size);
        int const cross_width = std::max(1, ui::scale_rounded(w(), 3, laid_out::icon_size));
        fl_color(fl_rgb_color(204, 0, 0));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID | FL_CAP_ROUND, cross_width);
        fl_line(x() + cross_inset, y() + cross_inset, x() + w() - cross_inset, y() + h() - cross_inset);
        fl_line(x() + w() - cross_inset, y() + cross_inset, x() + cross_inset, y() + h() - cross_inset);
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
    auto const px = [ppi = info.pixels_per_inch](int laid_out) {
        return ui::scale_rounded(laid_out, ppi, laid_out_for_pixels_per_inch);
    };
    int const margin = px(laid_out::margin);
    int const icon_size = px(laid_out::icon_size);
    int const button_width = px(laid_out::button_width);
    int const button_height = px(laid_out::button_height);
    int const text_size = px(laid_out::text_size);

    int text_width = px(laid_out::widest_text) - 2 * label_inset;
    int text_height = 0;
    fl_font(FL_HELVETICA, text_size);
    fl_measure(m_text.c_str(), text_width, text_height, 0);
    text_width += 2 * label_inset;
    text_height = std::max(text_height, fl_height());

    int const icon_room = has_icon ? icon_size + px(laid_out::icon_gap) : 0;
    int const body_height = std::max(text_height, has_icon ? icon_size : 0);
    int const width = std::max({ px(laid_out::narrowest_box), margin + icon_room + text_width + margin, margin + button_width + margin });
    int const height = margin + body_height + px(laid_out::button_gap) + button_height + margin;

    auto const origin = screen.origin();
    m_window = std::make_unique<BoxWindow>(
        origin.x + (info.width - width) / 2, origin.y + (info.height - height) / 2, width, height);
    m_window->label(m_caption.c_str());
    m_window->callback(&FltkBox::on_answer, this); // Escape and the close request

    if (has_icon)
        new ErrorIcon(margin, margin + (body_height - icon_size) / 2, icon_size);
    auto* text = new Fl_Box(margin + icon_room, margin + (body_height - text_height) / 2, text_width, text_height);
    text->label(m_text.c_str());
    text->labelsize(text_size);
    text->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);

    auto* ok = new Fl_Return_Button((width - button_width) / 2, height - margin - button_height, button_width, button_height, ok_label);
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
