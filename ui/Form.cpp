#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

TForm::TForm(TComponent* owner)
    : TComponent(owner)
{
}

TForm::~TForm() = default;

int TForm::Left() const
{
    return m_window ? m_window->position().x : m_position.x;
}

int TForm::Top() const
{
    return m_window ? m_window->position().y : m_position.y;
}

void TForm::SetLeft(int left)
{
    // Top() asks the window itself, so a vertical move made by someone else is kept when only the
    // left side changes.
    m_position = { left, Top() };
    if (m_window)
        m_window->move(m_position);
}

void TForm::SetTop(int top)
{
    m_position = { Left(), top };
    if (m_window)
        m_window->move(m_position);
}

void TForm::SetClientSize(Extent size)
{
    m_size = size;
    if (m_window)
        m_window->resize(size);
}

void TForm::Show()
{
    if (!m_window)
        create_window();
    m_visible = true;
    m_window->show();
}

void TForm::Close()
{
    // No close query of its own: the form always consents.
    if (m_window)
        m_window->hide();
    m_visible = false;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::invalidate(Rect area) const
{
    if (m_window && !area.empty())
        m_window->invalidate(area);
}

void TForm::set_enabled(bool enabled)
{
    if (m_window)
        m_window->set_enabled(enabled);
}

void TForm::create_window()
{
    // Application must be set before the first Show, since it supplies the title, the icon and the
    // backend.
    auto& application = *Application;
    WindowRequest request;
    request.title = application.Title();
    request.class_name = application.Title();
    request.bounds = { m_position.x, m_position.y, m_size.width, m_size.height };
    request.background = m_color;
    request.icon = application.Icon();
    m_window = application.backend().create_window(request);
    m_window->on_paint = [this](Canvas& canvas, Rect area) { paint(canvas, area); };
    m_window->on_close_request = [this] { Close(); };
}

namespace {

bool overlap(Rect a, Rect b)
{
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

}

// The controls outside the area are left as they are: the desktop keeps
// what lies outside it, or clips to it.
void TForm::paint(Canvas& canvas, Rect area) const
{
    canvas.fill(area, m_color);
    for (auto const* control : m_controls) {
        if (overlap(control->BoundsRect(), area))
            control->paint(canvas);
    }
}

}
