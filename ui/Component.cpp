#include "ui/Component.h"

#include "ui/Form.h"

namespace ui {

// The owner keeps its components in its own list (create_owned).
TComponent::TComponent(TComponent*) { }

TComponent::~TComponent()
{
    // Owned components go in reverse order of creation.
    while (!m_components.empty())
        m_components.pop_back();
}

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
}

void TControl::SetBounds(Rect bounds)
{
    if (bounds == m_bounds)
        return;
    // Requested before the assignment, because invalidate() reads m_bounds and would otherwise
    // miss the old area.
    invalidate();
    m_bounds = bounds;
    invalidate();
}

void TControl::invalidate() const
{
    invalidate(m_bounds);
}

void TControl::invalidate(Rect area) const
{
    if (m_parent)
        m_parent->invalidate(area);
}

}
