/*
 * Keeps the open boxes in opening order and notes which window has the keyboard.
 */
#include "ui/x11/BoxStack.h"

#include <algorithm>

namespace ui::x11 {

void BoxStack::opened(X11Box& box)
{
    m_open.push_back(&box);
}

void BoxStack::closed(X11Box& box, Window window)
{
    std::erase(m_open, &box);
    keyboard_out(window);
}

void BoxStack::keyboard_in(Window window)
{
    m_keyboard = window;
}

void BoxStack::keyboard_out(Window window)
{
    // A late leave must not clear a newer holder.
    if (m_keyboard == window)
        m_keyboard = None;
}

}
