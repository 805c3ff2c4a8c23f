/*
 * Keeps text coverage in a pixman image that each object owns alone: single pixels are written
 * straight into its memory, and whole areas are added by pixman. A moved-from object has no image
 * left, so it may only be destroyed or assigned to.
 */
#include "ui/paint/Coverage.h"

#include <pixman.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace ui::paint {

Coverage::Coverage(Extent size, bool subpixels)
    : m_size(size)
    , m_subpixels(subpixels)
{
    // pixman clears the pixels it allocates (at least one, so an empty area
    // has an image too); subpixel coverage takes part in compositing channel
    // by channel (component alpha).
    m_image = pixman_image_create_bits(subpixels ? PIXMAN_a8r8g8b8 : PIXMAN_a8, std::max(1, size.width), std::max(1, size.height), nullptr, 0);
    if (!m_image)
        throw std::bad_alloc();
    if (subpixels)
        pixman_image_set_component_alpha(m_image, 1);
}

Coverage::~Coverage()
{
    if (m_image)
        pixman_image_unref(m_image);
}

Coverage::Coverage(Coverage&& other) noexcept
    : m_size(other.m_size)
    , m_subpixels(other.m_subpixels)
    , m_image(std::exchange(other.m_image, nullptr))
{
}

// Swapping hands the old image to the other object, whose destructor releases it; assigning to
// itself changes nothing.
Coverage& Coverage::operator=(Coverage&& other) noexcept
{
    std::swap(m_size, other.m_size);
    std::swap(m_subpixels, other.m_subpixels);
    std::swap(m_image, other.m_image);
    return *this;
}

void Coverage::set(int x, int y, std::uint8_t all)
{
    set(x, y, all, all, all);
}

void Coverage::set(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Pixels outside the area are dropped, so a caller need not clip.
    if (x < 0 || y < 0 || x >= m_size.width || y >= m_size.height)
        return;
    // The stride counts bytes, while pixman returns a pointer to 32-bit words, hence the cast
    // before the row offset is added.
    auto* const row = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(m_image)) + static_cast<std::ptrdiff_t>(y) * pixman_image_get_stride(m_image);
    if (!m_subpixels) {
        row[x] = green;
        return;
    }
    // Green also fills the alpha byte: red 0x10, green 0x20 and blue 0x30 make 0x20102030.
    reinterpret_cast<std::uint32_t*>(row)[x] = std::uint32_t { green } << 24 | std::uint32_t { red } << 16 | std::uint32_t { green } << 8 | blue;
}

void Coverage::add(Coverage const& more, Point at)
{
    pixman_image_composite32(PIXMAN_OP_ADD, more.m_image, nullptr, m_image, 0, 0, 0, 0, at.x, at.y, more.m_size.width, more.m_size.height);
}

}
