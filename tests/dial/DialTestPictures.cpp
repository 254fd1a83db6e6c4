/*
 * Helpers that build deterministic test pictures and compare two of them. Colour is kept as 3
 * bytes per pixel, with alpha in an optional separate plane. RandomPicture and Difference treat
 * each plane as one contiguous block starting at row 0. Difference returns an empty string when
 * two pictures match, and otherwise a message naming the first differing pixel.
 */
#include "tests/dial/DialTestPictures.h"

#include <algorithm>
#include <cstring>
#include <random>

TPngImage CoordinatePicture(int colorType, int width, int height) {
    TPngImage image;
    image.CreateBlank(colorType, 8, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* color = image.Scanline(y) + 3 * x;
            // Each pixel encodes its own position, so a shifted or mirrored copy shows up in the
            // colour. The uint8_t cast wraps coordinates past 255.
            color[0] = std::uint8_t(x);
            color[1] = std::uint8_t(y);
            color[2] = 77;
            // Only colour types with an alpha plane get one. There, every pixel is made opaque.
            if (image.AlphaScanline(y))
                image.AlphaScanline(y)[x] = 255;
        }
    return image;
}

TPngImage RandomPicture(int colorType, int width, int height, unsigned seed) {
    // The same seed always gives the same picture.
    std::mt19937_64 random(seed);
    TPngImage image;
    image.CreateBlank(colorType, 8, width, height);
    auto fill = [&random](std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; i += 8) {
            const std::uint64_t value = random();
            // The last chunk copies only the count - i bytes that remain, so the buffer is never
            // overrun.
            std::memcpy(bytes + i, &value, std::min<std::size_t>(8, count - i));
        }
    };
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    fill(image.Scanline(0), 3 * pixels);
    if (image.AlphaScanline(0))
        fill(image.AlphaScanline(0), pixels);
    return image;
}

Rgba PixelAt(const TPngImage& image, int x, int y) {
    const std::uint8_t* color = image.Scanline(y) + 3 * x;
    // Pictures without an alpha plane read as fully opaque.
    const std::uint8_t alpha = image.AlphaScanline(y) ? image.AlphaScanline(y)[x] : 255;
    return {color[0], color[1], color[2], alpha};
}

std::string Difference(const TPngImage& expected, const TPngImage& actual) {
    auto size = [](const TPngImage& image) {
        return std::to_string(image.Width()) + "x" + std::to_string(image.Height()) + " type " +
               std::to_string(image.ColorType());
    };
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height() ||
        expected.ColorType() != actual.ColorType())
        return "expected " + size(expected) + ", got " + size(actual);
    const std::size_t pixels = std::size_t(expected.Width()) * std::size_t(expected.Height());
    // Fast path: whole planes are compared at once, and alpha only when the expected picture has
    // an alpha plane. An empty picture always counts as equal.
    if (pixels == 0 || (std::memcmp(expected.Scanline(0), actual.Scanline(0), 3 * pixels) == 0 &&
                        (!expected.AlphaScanline(0) ||
                         std::memcmp(expected.AlphaScanline(0), actual.AlphaScanline(0), pixels) == 0)))
        return {};
    // Finds the first difference in row-major order to report its position and both values.
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (PixelAt(expected, x, y) != PixelAt(actual, x, y)) {
                const Rgba e = PixelAt(expected, x, y);
                const Rgba a = PixelAt(actual, x, y);
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " of " + size(expected) +
                       ": expected " + std::to_string(e[0]) + "/" + std::to_string(e[1]) + "/" +
                       std::to_string(e[2]) + "/" + std::to_string(e[3]) + ", got " + std::to_string(a[0]) +
                       "/" + std::to_string(a[1]) + "/" + std::to_string(a[2]) + "/" + std::to_string(a[3]);
            }
    return {};
}
