/*
 * Builds white 24-bit pictures whose rows are padded to four bytes, and reads single pixels back
 * as 0x00BBGGRR.
 */
#include "platform/graphics/RgbPixels.h"

#include "platform/core/Exception.h"

#include <new>
#include <stdexcept>

TRgbPixels::TRgbPixels(int width, int height)
    : width_(width), height_(height), bytesPerLine_((static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~3) {
    try {
        bytes_.assign(static_cast<std::size_t>(bytesPerLine_) * static_cast<std::size_t>(height), 0xFF);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
}

std::uint32_t TRgbPixels::Pixel(int x, int y) const {
    const std::uint8_t* pixel = Scanline(y) + static_cast<std::ptrdiff_t>(x) * 3;
    return static_cast<std::uint32_t>(pixel[0]) | static_cast<std::uint32_t>(pixel[1]) << 8 |
           static_cast<std::uint32_t>(pixel[2]) << 16;
}
