#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// 24-bit pixels: rows top to bottom, three bytes a pixel in red, green, blue order, each row starting
// BytesPerLine() bytes after the one above it on a four-byte boundary, as Qt's RGB888 images and
// Windows' bitmaps lay rows out. A new picture is white.
class TRgbPixels {
public:
    // Raises EOutOfMemory where the pixels cannot be held.
    TRgbPixels(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::ptrdiff_t BytesPerLine() const { return bytesPerLine_; }

    std::uint8_t* Scanline(int row) { return bytes_.data() + bytesPerLine_ * row; }
    const std::uint8_t* Scanline(int row) const { return bytes_.data() + bytesPerLine_ * row; }
    // The colour at (x, y) as 0x00BBGGRR, red in the low byte.
    std::uint32_t Pixel(int x, int y) const;

private:
    int width_;
    int height_;
    std::ptrdiff_t bytesPerLine_;
    std::vector<std::uint8_t> bytes_;
};
