#include "ui/fltk/FltkWindow.h"

#include "ui/fltk/FltkCanvas.h"
#include "ui/fltk/FltkScreen.h"
#include "ui/fltk/ManagerHints.h"
#include "ui/fltk/WindowPlacement.h"
#include "ui/fltk/WindowTitle.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstddef>
#include <vector>

namespace ui::fltk {

namespace {

constexpr int bytes_per_rgba_pixel = 4;
constexpr unsigned char opaque_alpha = 255;
constexpr unsigned char transparent_alpha = 0;

std::unique_ptr<Fl_RGB_Image> make_icon(Icon const* icon)
{
    if (!icon)
        return nullptr;
    auto const& picture = icon->picture;
    auto const count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < count)
        return nullptr;
    // Fl_RGB_Image neither copies nor frees the pixels it is given: it owns them only when told so.
    auto* rgba = new unsigned char[count * bytes_per_rgba_pixel];
    for (std::size_t i = 0; i < count; ++i) {
        auto const& pixel = picture.pixels[i];
        bool const opaque = i < icon->opaque.size() ? icon->opaque[i] : true;
        rgba[i * bytes_per_rgba_pixel + 0] = pixel.red;
        rgba[i * bytes_per_rgba_pixel + 1] = pixel.green;
        rgba[i * bytes_per_rgba_pixel + 2] = pixel.blue;
        rgba[i * bytes_per_rgba_pixel + 3] = opaque ? opaque_alpha : transparent_alpha;
    }
    auto image = std::make_unique<Fl_RGB_Image>(rgba, picture.width, picture.height, bytes_per_rgba_pixel);
    image->alloc_array = 1;
    return image;
}

// FLTK marks a window without a border as one the task bar skips; this one
// is the program's entry there. The property goes before the window manager
// reads it, and the request covers a window manager that has read it already.
void keep_task_bar_entry(Window window)
{
    constexpr long net_wm_state_remove = 0;
    constexpr long source_is_application = 1;
    auto* display = fl_display;
    auto const state = XInternAtom(display, "_NET_WM_STATE", False);
    auto const skip_taskbar = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    XDeleteProperty(display, window, state);
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = state;
    request.xclient.format = 32;
    request.xclient.data.l[0] = net_wm_state_remove;
    request.xclient.data.l[1] = static_cast<long>(skip_taskbar);
    request.xclient.data.l[3] = source_is_application;
    XSendEvent(display, RootWindow(display, fl_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

}

// The FLTK window itself: paints through its owner and passes on the
// window manager's close request.
class FltkWindow::Surface final : public Fl_Double_Window {
public:
    Surface(FltkWindow& owner, Rect bounds)
        : Fl_Double_Window(bounds.left, bounds.top, bounds.width, bounds.height)
        , m_owner(owner)
    {
        end(); // no child widgets
        clear_border();
        callback(&Surface::on_callback, this);
    }

    void draw() override { m_owner.paint(); }

private:
    static void on_callback(Fl_Widget*, void* self)
    {
        // FLTK calls a window's callback for the close request and for
        // Escape; only the window manager's request closes the strip.
        if (Fl::event() == FL_CLOSE)
            static_cast<Surface*>(self)->m_owner.close_requested();
    }

    FltkWindow& m_owner;
};

FltkWindow::FltkWindow(WindowRequest const& request, FltkScreen const& screen, FltkFonts& fonts)
    : m_screen(screen)
    , m_fonts(fonts)
    , m_background(request.background)
    , m_title(request.title)
    , m_class_name(request.class_name)
    , m_icon(make_icon(request.icon))
{
    auto const origin = m_screen.origin();
    auto bounds = request.bounds;
    bounds.left += origin.x;
    bounds.top += origin.y;
    m_surface = std::make_unique<Surface>(*this, bounds);
    m_placement = std::make_unique<WindowPlacement>(Point { bounds.left, bounds.top });
    m_surface->color(fl_rgb_color(m_background.red, m_background.green, m_background.blue));
    m_surface->label(m_title.c_str());
    if (!m_class_name.empty())
        m_surface->xclass(m_class_name.c_str());
    if (m_icon)
        m_surface->icon(m_icon.get());
}

FltkWindow::~FltkWindow() = default;

Point FltkWindow::position() const
{
    auto const origin = m_screen.origin();
    auto const place = m_placement->place();
    return { place.x - origin.x, place.y - origin.y };
}

void FltkWindow::move(Point to)
{
    auto const origin = m_screen.origin();
    m_placement->move({ to.x + origin.x, to.y + origin.y });
}

void FltkWindow::resize(Extent size)
{
    m_surface->size(size.width, size.height);
}

void FltkWindow::show()
{
    if (m_surface->shown())
        return;
    auto const wanted = m_placement->place();
    m_surface->position(wanted.x, wanted.y);
    ManagerHintWriter const hints;
    m_surface->show();
    if (!m_surface->shown())
        return;
    auto const window = fl_xid(m_surface.get());
    // The strip has no use for the keyboard: it never takes it from the
    // window the user types in, not even when it first appears.
    hints.write(window, { .keep_above = false, .focus_on_map = false, .takes_keyboard = false }, true);
    keep_task_bar_entry(window);
    set_window_title(window, m_title);
    m_placement->attach(window);
    // On showing, FLTK pulls a window that lies partly off the screen back
    // onto it; the strip goes exactly where it was asked to.
    m_placement->move(wanted);
}

void FltkWindow::hide()
{
    m_placement->detach();
    m_surface->hide();
}

void FltkWindow::set_enabled(bool enabled)
{
    if (enabled)
        m_surface->activate();
    else
        m_surface->deactivate();
}

void FltkWindow::invalidate(Rect area)
{
    if (area.empty())
        return;
    m_surface->damage(FL_DAMAGE_USER1, area.left, area.top, area.width, area.height);
}

void FltkWindow::paint()
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    fl_clip_box(0, 0, m_surface->w(), m_surface->h(), left, top, width, height);
    Rect const area { left, top, width, height };
    FltkCanvas canvas(m_fonts);
    if (on_paint)
        on_paint(canvas, area);
    else
        canvas.fill(area, m_background);
}

void FltkWindow::close_requested()
{
    if (on_close_request)
        on_close_request();
}

}
