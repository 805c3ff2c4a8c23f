/*
 * Runs painters in the order added; the owner pointer is only a key for removal.
 */
#include "ui/x11/Painters.h"

#include <algorithm>

namespace ui::x11 {

void Painters::add(void const* owner, std::function<void()> painter)
{
    m_painters.emplace_back(owner, std::move(painter));
}

void Painters::remove(void const* owner)
{
    std::erase_if(m_painters, [owner](auto const& painter) { return painter.first == owner; });
}

void Painters::paint_all()
{
    // A painter must not add or remove painters, which would invalidate this loop.
    for (auto const& [owner, painter] : m_painters)
        painter();
}

}
