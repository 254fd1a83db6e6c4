#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture with alpha as the window composes it: rows top to bottom without padding, one 32-bit value
// a pixel, 0xAARRGGBB with the colour premultiplied by the alpha. In memory (little-endian) that is
// blue, green, red, alpha: the layout of Qt's ARGB32_Premultiplied images and of a 32-bit top-down
// Windows bitmap as AlphaBlend takes it. A wholly transparent pixel is 0. A new picture is transparent.
class TArgbPixels {
public:
    TArgbPixels() = default;
    TArgbPixels(int width, int height)
        : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    std::uint32_t* Row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

    friend bool operator==(const TArgbPixels&, const TArgbPixels&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};
