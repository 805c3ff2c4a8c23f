#pragma once
// The area panels leave free on the output in use: the size the compositor
// gives a surface anchored to all four edges that keeps out of other
// surfaces' exclusive zones. The surface is never given a buffer, so it is
// never shown; the compositor tells it the area's new size whenever a panel
// comes, goes or changes, and the output's when nothing is told yet.

#include "ui/Types.h"
#include "ui/wayland/Session.h"

#include <memory>

namespace ui::wayland {

class LayerSurface;

class FreeArea final : public SessionSurface {
public:
    explicit FreeArea(Session&);
    ~FreeArea() override;

    // In logical pixels.
    Extent size() const;

    void update() override;
    bool settled() const override;
    void output_changed(bool another_output) override;
    std::optional<std::int64_t> wake_at() const override;

private:
    Session& m_session;
    std::unique_ptr<LayerSurface> m_surface;
    Extent m_told {}; // the last size the compositor told
    bool m_remake { false };
};

}
