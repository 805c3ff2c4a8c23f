#pragma once
// Shared-memory buffers for one surface: a buffer the compositor has
// released is drawn into again, a new one is made only when all are in its
// hands or the size has changed.

#include "ui/Types.h"
#include "ui/paint/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_shm;

namespace ui::wayland {

using paint::PixelBuffer;

class ShmBuffers {
public:
    explicit ShmBuffers(wl_shm*);
    ~ShmBuffers();
    ShmBuffers(ShmBuffers const&) = delete;
    ShmBuffers& operator=(ShmBuffers const&) = delete;

    // A buffer of this size in device pixels that the compositor is not
    // reading, to draw into and attach; null when memory cannot be had.
    struct Buffer;
    Buffer* free_buffer(Extent);
    static PixelBuffer pixels(Buffer const&);
    static wl_buffer* proxy(Buffer&);
    // Marks it as the compositor's until it releases it.
    static void hand_over(Buffer&);

private:
    wl_shm* m_shm;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
};

}
