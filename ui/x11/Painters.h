#pragma once
// Each window's painting of what it has to paint, done before the loop
// sleeps, in the order the windows were added.

#include <functional>
#include <utility>
#include <vector>

namespace ui::x11 {

class Painters {
public:
    void add(void const* owner, std::function<void()>);
    void remove(void const* owner);
    void paint_all();

private:
    std::vector<std::pair<void const*, std::function<void()>>> m_painters;
};

}
