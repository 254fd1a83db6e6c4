/*
 * Holds a picture as one owned colour block and, for type 6 only, one alpha block. Each block ends
 * in PaddingBytes zeroed spare bytes. Every method that replaces the content builds a complete
 * picture in a local and then swaps it in, so a throw leaves *this as it was, and the old blocks
 * die with the local. Loading and saving pass straight to TPngDecoder and TPngEncoder.
 */
#include "platform/graphics/PngImage.h"

#include "platform/core/Exception.h"
#include "platform/graphics/PngDecoder.h"
#include "platform/graphics/PngEncoder.h"
#include "platform/graphics/PngError.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

// Only the padding is zeroed; the pixel bytes are left undefined. Example: bytes 12 allocates 28,
// and bytes 12 to 27 are set to 0.
std::unique_ptr<std::uint8_t[]> AllocateBlock(std::size_t bytes) {
    try {
        auto block = std::unique_ptr<std::uint8_t[]>(new std::uint8_t[bytes + TPngImage::PaddingBytes]);
        std::memset(block.get() + bytes, 0, TPngImage::PaddingBytes);
        return block;
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

} // namespace

TPngImage& TPngImage::operator=(TPngImage&& other) noexcept {
    // Moving other into taken leaves other empty; the swap then hands our old blocks to taken,
    // which frees them. A self-move also ends with the content in place.
    TPngImage taken(std::move(other));
    Swap(taken);
    return *this;
}

void TPngImage::Swap(TPngImage& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(colorType_, other.colorType_);
    std::swap(color_, other.color_);
    std::swap(alpha_, other.alpha_);
}

void TPngImage::LoadFromStream(TStream& stream) {
    TPngDecoder::Decode(stream, *this);
}

void TPngImage::SaveToStream(TStream& stream) const {
    TPngEncoder::Encode(*this, stream);
}

void TPngImage::CreateUninitialized(int colorType, int width, int height) {
    if (colorType != ColorTypeRgb && colorType != ColorTypeRgbAlpha)
        throw EPngError("Unsupported PNG colour type " + std::to_string(colorType) +
                        " for a new picture (2 or 6 expected)");
    // Zero sizes pass, giving an empty picture whose blocks hold only padding.
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide ||
        std::int64_t(width) * std::int64_t(height) > MaxPixels)
        throw EPngError("Invalid size for a new picture: " + std::to_string(width) + " x " +
                        std::to_string(height));
    TPngImage created;
    created.width_ = width;
    created.height_ = height;
    created.colorType_ = colorType;
    created.color_ = AllocateBlock(created.PixelCount() * 3);
    if (colorType == ColorTypeRgbAlpha)
        created.alpha_ = AllocateBlock(created.PixelCount());
    Swap(created);
}

void TPngImage::CreateBlank(int colorType, int bitDepth, int width, int height) {
    if (bitDepth != 8)
        throw EPngError("Unsupported PNG bit depth " + std::to_string(bitDepth) +
                        " for a new picture (8 expected)");
    CreateUninitialized(colorType, width, height);
    // The content is already replaced by this point, and memset cannot fail.
    std::memset(color_.get(), 0, PixelCount() * 3);
    if (alpha_)
        std::memset(alpha_.get(), 0, PixelCount());
}

void TPngImage::Assign(const TPngImage& other) {
    if (&other == this)
        return;
    TPngImage copy;
    copy.CreateUninitialized(other.colorType_, other.width_, other.height_);
    // A default-constructed other has no blocks; CreateUninitialized(2, 0, 0) succeeds, and the
    // copies are skipped.
    if (other.color_)
        std::memcpy(copy.color_.get(), other.color_.get(), other.PixelCount() * 3);
    if (other.alpha_)
        std::memcpy(copy.alpha_.get(), other.alpha_.get(), other.PixelCount());
    Swap(copy);
}
