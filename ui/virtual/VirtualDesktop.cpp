/*
 * Plays the desktop against a scripted clock: wait() either runs the earliest scripted event due
 * by the deadline or moves the clock to the deadline itself, and the times recorded come from that
 * clock. A window is a record the desktop owns plus a handle the program owns; the handle forwards
 * calls to the record, and the record reaches the program's callbacks through the handle while it
 * lives. Boxes are tied to their records by index. Handles write to their records when destroyed,
 * so the desktop must outlive them.
 */
#include "ui/virtual/VirtualDesktop.h"

#include <algorithm>
#include <limits>

namespace ui::virtual_desktop {

namespace {

// Thrown when the loop would wait for ever; not a std::exception, so no
// handler's error reporting catches it and the test sees it.
struct WaitsForEver { };

class VirtualBox final : public NativeBox {
public:
    VirtualBox(VirtualDesktop& desktop, std::size_t index)
        : m_desktop(desktop)
        , m_index(index)
    {
    }
    ~VirtualBox() override;
    bool answered() const override;

private:
    VirtualDesktop& m_desktop;
    // An index, since m_boxes may move its records to new memory as boxes are added.
    std::size_t m_index;
};

std::size_t characters_in(std::string_view text)
{
    // UTF-8: count the bytes that start a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
        [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}

// The program's handle on a window: forwards to the desktop's record.
class WindowHandle final : public NativeWindow {
public:
    explicit WindowHandle(VirtualWindow& window)
        : m_window(window)
    {
        m_window.m_native = this;
        m_window.m_was_created = true;
    }
    ~WindowHandle() override
    {
        // Cleared so that a later close request or rendering finds no handle; the record itself
        // stays for the test to read.
        m_window.m_native = nullptr;
        m_window.m_shown = false;
    }
    Point position() const override { return m_window.position(); }
    void move(Point position) override { m_window.move(position); }
    void resize(Extent size) override { m_window.resize(size); }
    void show() override { m_window.show(); }
    void hide() override { m_window.hide(); }
    void set_enabled(bool enabled) override { m_window.set_enabled(enabled); }
    void invalidate(Rect area) override { m_window.invalidate(area); }

private:
    VirtualWindow& m_window;
};

namespace {

class MemoryCanvas final : public Canvas {
public:
    explicit MemoryCanvas(VirtualWindow::Rendering& target)
        : m_target(target)
    {
    }

    void fill(Rect area, Color color) override
    {
        for (int y = area.top; y < area.bottom(); ++y) {
            for (int x = area.left; x < area.right(); ++x)
                put(x, y, color);
        }
    }

    void draw_picture(Point at, Picture const& picture) override
    {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                put(at.x + x, at.y + y, picture.pixels[static_cast<std::size_t>(y * picture.width + x)]);
        }
    }

    void draw_text(Point at, Font const&, std::string_view text) override
    {
        m_target.texts.emplace_back(at, std::string(text));
    }

private:
    void put(int x, int y, Color color)
    {
        // Drops what falls outside the picture; a column of -1 or of the width itself would
        // otherwise land in a neighbouring row or past the array.
        if (x >= 0 && y >= 0 && x < m_target.width && y < m_target.height)
            m_target.pixels[static_cast<std::size_t>(y * m_target.width + x)] = color;
    }

    VirtualWindow::Rendering& m_target;
};

}

WindowManager keeping_inside(Rect area)
{
    return [area](Point asked, Extent size) {
        // The left edge wins when the window is too wide: 1100 wide in an area from 0 to 1024,
        // asked for 50, min gives -76 and max brings it back to 0.
        auto const x = std::max(area.left, std::min(asked.x, area.right() - size.width));
        auto const y = std::max(area.top, std::min(asked.y, area.bottom() - size.height));
        return Point { x, y };
    };
}

VirtualDesktop::VirtualDesktop() = default;
VirtualDesktop::~VirtualDesktop() = default;

void VirtualDesktop::wait(std::int64_t deadline_ms)
{
    // A scripted event due by the deadline wakes the loop, as input would.
    if (!m_actions.empty() && m_actions.begin()->first <= deadline_ms) {
        // Taken out of the map before it runs, so the action may schedule others with at(), even
        // for the same moment, and is not run twice.
        auto node = m_actions.extract(m_actions.begin());
        // After a stall the clock may already be past the event: due at 500 with the clock at 800,
        // it runs at 800.
        m_now = std::max(m_now, node.key());
        node.mapped()();
        return;
    }
    if (deadline_ms == std::numeric_limits<std::int64_t>::max() || deadline_ms > give_up_at_ms)
        throw WaitsForEver {};
    m_now = std::max(m_now, deadline_ms);
}

void VirtualDesktop::at(std::int64_t at_ms, std::function<void()> action)
{
    m_actions.emplace(at_ms, std::move(action));
}

Extent VirtualDesktop::measure(Font const& font, std::string_view text)
{
    return { character_width * static_cast<int>(characters_in(text)), line_height(font) };
}

std::unique_ptr<NativeWindow> VirtualDesktop::create_window(WindowRequest const& request)
{
    // The handle keeps a reference to the record, which holds because each record has its own
    // allocation: growing the vector moves only the pointers.
    m_windows.push_back(std::make_unique<VirtualWindow>(*this, request));
    return std::make_unique<WindowHandle>(*m_windows.back());
}

std::unique_ptr<NativeBox> VirtualDesktop::open_box(BoxRequest const& request)
{
    auto const index = m_boxes.size();
    m_boxes.push_back({ request, m_now, std::nullopt, false });
    if (auto const delay = answer_after(request))
        at(m_now + *delay, [this, index] { answer(index); });
    return std::make_unique<VirtualBox>(*this, index);
}

VirtualWindow* VirtualDesktop::window() const
{
    return m_windows.empty() ? nullptr : m_windows.back().get();
}

std::vector<BoxRecord*> VirtualDesktop::open_boxes()
{
    // These point into m_boxes and hold only until the next open_box(), which may reallocate it.
    std::vector<BoxRecord*> result;
    for (auto& box : m_boxes) {
        if (!box.closed_at)
            result.push_back(&box);
    }
    return result;
}

void VirtualDesktop::answer(std::size_t box_index)
{
    auto& box = m_boxes.at(box_index);
    // The program may have destroyed the box before its scheduled answer came; the first closing
    // time stands and the box stays unanswered.
    if (box.closed_at)
        return;
    box.answered = true;
    box.closed_at = m_now;
}

VirtualBox::~VirtualBox()
{
    // boxes() hands out a const view, but m_boxes itself is not const, so writing through the cast
    // is defined.
    auto& box = const_cast<BoxRecord&>(m_desktop.boxes().at(m_index));
    if (!box.closed_at)
        box.closed_at = m_desktop.now_ms();
}

bool VirtualBox::answered() const
{
    return m_desktop.boxes().at(m_index).answered;
}

VirtualWindow::VirtualWindow(VirtualDesktop& desktop, WindowRequest request)
    : m_desktop(desktop)
    , m_request(std::move(request))
    , m_position { m_request.bounds.left, m_request.bounds.top }
    , m_size { m_request.bounds.width, m_request.bounds.height }
{
}

void VirtualWindow::request_close()
{
    if (m_native && m_native->on_close_request)
        m_native->on_close_request();
}

void VirtualWindow::show()
{
    m_shown = true;
    if (m_desktop.window_manager)
        m_position = m_desktop.window_manager(m_position, m_size);
}

void VirtualWindow::move(Point asked)
{
    auto const position = m_desktop.window_manager ? m_desktop.window_manager(asked, m_size) : asked;
    m_position = position;
    // Counted even after keep_moves(false), when only the list of moves stops growing.
    ++m_move_count;
    if (m_keep_moves)
        m_moves.push_back({ m_desktop.now_ms(), position });
}

VirtualWindow::Rendering VirtualWindow::render()
{
    Rendering rendering { m_size.width, m_size.height,
        std::vector<Color>(static_cast<std::size_t>(m_size.width * m_size.height)), {} };
    MemoryCanvas canvas(rendering);
    if (m_native && m_native->on_paint)
        m_native->on_paint(canvas, { 0, 0, m_size.width, m_size.height });
    return rendering;
}

}
