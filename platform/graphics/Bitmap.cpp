/*
 * TBitmap keeps its pixels in a shared TRgbPixels, so Pixels() hands them out without copying, and
 * WritablePixels copies them first while another holder shares them. Each call that replaces or
 * hands out the pixels first ends the canvas's painting, so pending drawing has reached them.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

int TCanvasFont::PixelSize() const {
    if (Height > 0)
        return Height;
    const int numerator = Size * PixelsPerInch;
    // Rounds half away from zero: Size 8 at 96 ppi gives 768, then (768 + 36) / 72 = 11; Size -8
    // gives -11.
    return numerator >= 0 ? (numerator + 36) / 72 : (numerator - 36) / 72;
}

TFont TCanvasFont::ToFont() const {
    return TFont{Name, std::max(1, PixelSize()), false, Color};
}

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap() {
    canvas_.EndPainting();
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    // Drawing done so far lands in the old pixels before their overlap is copied.
    canvas_.EndPainting();
    std::shared_ptr<TRgbPixels> resized;
    if (width > 0 && height > 0) {
        resized = std::make_shared<TRgbPixels>(width, height);
        // Only the overlap of old and new sizes is copied, 3 bytes a pixel; the rest keeps what
        // TRgbPixels starts with.
        const int keptWidth = pixels_ == nullptr ? 0 : std::min(width, pixels_->Width());
        const int keptHeight = pixels_ == nullptr ? 0 : std::min(height, pixels_->Height());
        for (int y = 0; y < keptHeight; ++y)
            std::memcpy(resized->Scanline(y), pixels_->Scanline(y), static_cast<std::size_t>(keptWidth) * 3);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

std::shared_ptr<const TRgbPixels> TBitmap::Pixels() {
    canvas_.EndPainting();
    return pixels_;
}

TRgbPixels* TBitmap::WritablePixels() {
    // A count above 1 means a holder from Pixels() still shares them; the copy keeps that holder's
    // picture unchanged.
    if (pixels_ != nullptr && pixels_.use_count() > 1)
        pixels_ = std::make_shared<TRgbPixels>(*pixels_);
    return pixels_.get();
}
