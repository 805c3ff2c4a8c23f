#pragma once
// Shared-memory buffers for one surface: a buffer the compositor has
// released is drawn into again, a new one is made only when all are in its
// hands or the size has changed.

#include "runtime/Exceptions.h"
#include "ui/Types.h"
#include "ui/paint/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_shm;

namespace ui::wayland {

using paint::PixelBuffer;

// Memory for a surface's pixels could not be had for a long while: the
// program cannot show what it must.
class NoMemoryToDraw : public runtime::EOutOfResources {
public:
    // The system's error number of the last try.
    explicit NoMemoryToDraw(int error);
};

class ShmBuffers {
public:
    explicit ShmBuffers(wl_shm*);
    ~ShmBuffers();
    ShmBuffers(ShmBuffers const&) = delete;
    ShmBuffers& operator=(ShmBuffers const&) = delete;

    // A buffer of this size in device pixels that the compositor is not
    // reading, to draw into and attach; null for an empty size, or when
    // memory cannot be had or a side is past the longest a picture may
    // have (error() then says why).
    struct Buffer;
    Buffer* free_buffer(Extent);
    // The system's error number from the last free_buffer() that found no
    // memory; 0 after one that did not fail.
    int error() const { return m_error; }
    static PixelBuffer pixels(Buffer const&);
    static wl_buffer* proxy(Buffer&);
    // Marks it as the compositor's until it releases it.
    static void hand_over(Buffer&);

private:
    wl_shm* m_shm;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    int m_error { 0 };
};

}
