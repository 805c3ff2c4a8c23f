/*
 * Hands out pixel memory shared with the compositor. A buffer goes from free_buffer() through
 * drawing and attaching to hand_over(), which marks it busy until the compositor's release event
 * makes it free for reuse.
 */
#include "ui/wayland/ShmBuffers.h"

#include "ui/wayland/GuardedListener.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace ui::wayland {

namespace {
constexpr int bytes_per_pixel = 4;
}

// Owns its proxy and its mapping. The destructor copes with a half-built one, so free_buffer() can
// return early at any step.
struct ShmBuffers::Buffer {
    wl_buffer* proxy { nullptr };
    void* memory { MAP_FAILED };
    std::size_t bytes { 0 };
    Extent size {};
    bool busy { false };

    ~Buffer()
    {
        if (proxy)
            wl_buffer_destroy(proxy);
        if (memory != MAP_FAILED)
            munmap(memory, bytes);
    }

    static void released(void* self, wl_buffer*) { static_cast<Buffer*>(self)->busy = false; }
};

NoMemoryToDraw::NoMemoryToDraw(int error)
    : EOutOfResources("no memory to draw the window in (" + std::string(std::strerror(error)) + ")")
{
}

ShmBuffers::ShmBuffers(wl_shm* shm)
    : m_shm(shm)
{
}

ShmBuffers::~ShmBuffers() = default;

ShmBuffers::Buffer* ShmBuffers::free_buffer(Extent size)
{
    static constexpr wl_buffer_listener listener { .release = guarded<&Buffer::released> };
    // Reset first, so that null with error 0 can only mean an empty size.
    m_error = 0;
    // Buffers of another size are of no more use once free.
    std::erase_if(m_buffers, [&](auto const& buffer) { return !buffer->busy && buffer->size != size; });
    for (auto const& buffer : m_buffers) {
        if (!buffer->busy)
            return buffer.get();
    }
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    if (paint::bounded_picture(size) != size) {
        m_error = EOVERFLOW; // past what a pool's int32 size and stride hold
        return nullptr;
    }

    auto buffer = std::make_unique<Buffer>();
    // For 300 by 100 pixels the stride is 1200 bytes and the buffer 120000. The bound checked
    // above keeps these products in range.
    int const stride_bytes = size.width * bytes_per_pixel;
    buffer->bytes = static_cast<std::size_t>(stride_bytes) * static_cast<std::size_t>(size.height);
    buffer->size = size;
    int const fd = memfd_create("vigia-pausa-buffer", MFD_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(buffer->bytes)) != 0) {
        // Saved before close(), which may change errno.
        m_error = errno;
        close(fd);
        return nullptr;
    }
    buffer->memory = mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (buffer->memory == MAP_FAILED) {
        m_error = errno;
        close(fd);
        return nullptr;
    }
    auto* pool = wl_shm_create_pool(m_shm, fd, static_cast<std::int32_t>(buffer->bytes));
    buffer->proxy = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride_bytes, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive, and the mapping outlives the descriptor, so
    // neither pool nor descriptor is needed any longer.
    wl_shm_pool_destroy(pool);
    close(fd);
    // The listener holds the Buffer's own address, which stays valid as m_buffers grows because
    // each one is allocated separately.
    wl_buffer_add_listener(buffer->proxy, &listener, buffer.get());
    m_buffers.push_back(std::move(buffer));
    return m_buffers.back().get();
}

PixelBuffer ShmBuffers::pixels(Buffer const& buffer)
{
    return { static_cast<std::uint32_t*>(buffer.memory), buffer.size.width, buffer.size.height, buffer.size.width };
}

wl_buffer* ShmBuffers::proxy(Buffer& buffer)
{
    return buffer.proxy;
}

void ShmBuffers::hand_over(Buffer& buffer)
{
    // Without this, the next free_buffer() could return memory the compositor is still reading.
    buffer.busy = true;
}

}
