/*
 * Keeps the shown windows in order of showing, and the class name they share.
 */
#include "ui/x11/TopLevelWindows.h"

#include <algorithm>

namespace ui::x11 {

void TopLevelWindows::shown(Window window)
{
    m_shown.push_back(window);
}

void TopLevelWindows::hidden(Window window)
{
    std::erase(m_shown, window);
}

void TopLevelWindows::replaced(Window gone, Window made)
{
    // Replaced in place, so the new window keeps the old one's rank.
    std::ranges::replace(m_shown, gone, made);
}

void TopLevelWindows::name_kind(std::string const& name)
{
    if (!name.empty())
        m_kind = name;
}

}
