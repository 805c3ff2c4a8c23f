#pragma once
// The area panels leave free on the windows' output: the size the compositor
// gives a surface anchored to all four edges that keeps out of other
// surfaces' exclusive zones. The surface is never given a buffer, so it is
// never shown; the compositor tells it the area's new size whenever a panel
// comes, goes or changes. It is made where the compositor puts a new
// surface until the windows' output is known, then on that output. Until
// it is told a size there, the last size told stands in; after its output
// has gone, the whole size of the windows' output (or of the first).

#include "ui/Types.h"
#include "ui/wayland/WaylandClient.h"

#include <cstdint>
#include <memory>

namespace ui::wayland {

class LayerSurface;

class FreeArea final : public ClientSurface {
public:
    explicit FreeArea(WaylandClient&);
    ~FreeArea() override;

    // In logical pixels.
    Extent size() const;

    void update() override;
    bool settled() const override;
    void output_described(std::uint32_t) override { }
    void output_removed(std::uint32_t output) override;
    std::optional<std::int64_t> wake_at() const override;

private:
    WaylandClient& m_client;
    std::unique_ptr<LayerSurface> m_surface;
    std::uint32_t m_made_on { 0 };   // the output it was asked for (0: the compositor's choice)
    Extent m_told {};                // the last size the compositor told
    bool m_told_elsewhere { false }; // told on an output that has gone
};

}
