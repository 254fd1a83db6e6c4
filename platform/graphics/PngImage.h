#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class TStream;

// A PNG picture held in memory, decoded and encoded with libpng. It needs no QApplication.
//
// Pixel layout, which callers may rely on:
//   - Every picture holds three 8-bit colour bytes per pixel in the order R, G, B, rows top-down.
//     The colour rows are one contiguous block: Scanline(r) == Scanline(0) + r * Width() * 3.
//   - A picture of colour type 6 (ColorTypeRgbAlpha) also holds one alpha byte per pixel
//     (0 transparent, 255 opaque) in a second contiguous block: AlphaScanline(r) == AlphaScanline(0) +
//     r * Width(). Pictures of colour type 2 (ColorTypeRgb) have no alpha; AlphaScanline returns nullptr.
//   - ColorType() is therefore always 2 or 6 and BitDepth() always 8. LoadFromStream converts every
//     other kind of PNG (grey, palette, grey with alpha, 16 bits a sample, interlaced) on load: to
//     type 6 when the file carries any transparency (an alpha channel or a tRNS chunk), else to type 2.
//     Files of type 2 or 6 at depth 8 keep their type and their exact bytes; no gamma is applied.
//   - A picture may be empty (0 x 0, the state after construction); Scanline must not be called then.
//   - Each block is followed by a few spare bytes, so code that moves pixels four bytes at a time may
//     read or write up to PaddingBytes past the last pixel. The spare bytes carry no meaning.
//
// Failures raise exceptions: EPngError (PngError.h) with libpng's reason for damaged, truncated or
// unsupported data, the stream's own exception when the stream fails, EOutOfMemory when the picture
// is too large to hold. A failed call leaves the picture as it was.
class TPngImage {
public:
    static constexpr int ColorTypeRgb = 2;
    static constexpr int ColorTypeRgbAlpha = 6;
    static constexpr std::size_t PaddingBytes = 16;
    // Larger pictures are refused before any memory is taken for them.
    static constexpr std::int64_t MaxSide = 1000000;
    static constexpr std::int64_t MaxPixels = std::int64_t(1) << 26;

    TPngImage() = default;
    TPngImage(const TPngImage& other) { Assign(other); }
    TPngImage(TPngImage&& other) noexcept { Swap(other); }
    TPngImage& operator=(const TPngImage& other) {
        Assign(other);
        return *this;
    }
    TPngImage& operator=(TPngImage&& other) noexcept;
    ~TPngImage() = default;

    // Reads one PNG from the stream's position; the stream is left just after the PNG's end chunk.
    void LoadFromStream(TStream& stream);
    // Writes the picture as a non-interlaced PNG of its colour type at bit depth 8.
    void SaveToStream(TStream& stream) const;

    // Replaces the content with a width x height picture of colour type 2 or 6 and bit depth 8, every
    // colour byte 0 and, for type 6, every alpha byte 0 (transparent black).
    void CreateBlank(int colorType, int bitDepth, int width, int height);
    // As CreateBlank, but the pixels are left undefined: for producers that write every pixel.
    void CreateUninitialized(int colorType, int width, int height);
    // Makes this picture a complete copy of other: size, colour type, colour bytes and alpha.
    void Assign(const TPngImage& other);
    void Swap(TPngImage& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int ColorType() const { return colorType_; }
    int BitDepth() const { return 8; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    bool HasAlpha() const { return colorType_ == ColorTypeRgbAlpha; }

    std::uint8_t* Scanline(int row) { return color_.get() + std::size_t(row) * RowBytes(); }
    const std::uint8_t* Scanline(int row) const { return color_.get() + std::size_t(row) * RowBytes(); }
    std::uint8_t* AlphaScanline(int row) {
        return alpha_ ? alpha_.get() + std::size_t(row) * std::size_t(width_) : nullptr;
    }
    const std::uint8_t* AlphaScanline(int row) const {
        return alpha_ ? alpha_.get() + std::size_t(row) * std::size_t(width_) : nullptr;
    }

private:
    std::size_t RowBytes() const { return std::size_t(width_) * 3; }
    std::size_t PixelCount() const { return std::size_t(width_) * std::size_t(height_); }

    int width_ = 0;
    int height_ = 0;
    int colorType_ = ColorTypeRgb;
    std::unique_ptr<std::uint8_t[]> color_;
    std::unique_ptr<std::uint8_t[]> alpha_;
};
