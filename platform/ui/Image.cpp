#include "platform/ui/Image.h"

#include "platform/core/MemoryStream.h"
#include "platform/core/Stream.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/RgbPixels.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;

std::uint32_t Premultiplied(int red, int green, int blue, int alpha) {
    if (alpha == 0)
        return 0;
    if (alpha == 255)
        return Opaque | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
    // Rounded as Qt's qPremultiply rounds, so that a picture looks the same whichever way it came in.
    const auto scale = [alpha](int value) {
        const unsigned product = unsigned(value) * unsigned(alpha);
        return (product + (product >> 8) + 0x80u) >> 8;
    };
    return std::uint32_t(alpha) << 24 | scale(red) << 16 | scale(green) << 8 | scale(blue);
}

void ReplacePixels(TArgbPixels& picture, std::uint32_t from, std::uint32_t to) {
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if (row[x] == from)
                row[x] = to;
        }
    }
}

} // namespace

TImage::TImage(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_ && !Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetCenter(bool on) {
    center_ = on;
    Invalidate();
}

void TImage::SetTransparent(bool on) {
    if (on != transparent_ && kind_ == Kind::Bitmap)
        on ? ReplacePixels(picture_, key_, 0) : ReplacePixels(picture_, 0, key_);
    transparent_ = on;
    assigned_ = TArgbPixels();
    Invalidate();
}

void TImage::SetPicture(TArgbPixels picture) {
    if (picture.Empty()) {
        ClearPicture();
        return;
    }
    // A picture assigned again unchanged (the hand of a stopped stopwatch, every tick) costs no repaint.
    if (kind_ == Kind::Alpha && picture == picture_)
        return;
    // Where one picture with alpha follows another in a control of fixed size, only the part of the
    // control that either of them covers is recomposed: a turning hand repaints about its needle.
    const bool partial = kind_ == Kind::Alpha && !autoSize_ && Parent() != nullptr;
    const TRect before = VisibleArea();
    kind_ = Kind::Alpha;
    picture_ = std::move(picture);
    if (!partial) {
        PictureChanged();
        return;
    }
    assigned_ = TArgbPixels();
    FindVisible();
    const TRect changed = before.United(VisibleArea()).Translated(Left(), Top()).Intersected(BoundsRect());
    if (!changed.Empty())
        Parent()->InvalidateRect(changed);
}

void TImage::SetPicture(const TPngImage& picture) {
    if (picture.Empty()) {
        ClearPicture();
        return;
    }
    // Straight into the premultiplied form that the control keeps.
    TArgbPixels converted(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* colour = picture.Scanline(y);
        const std::uint8_t* alpha = picture.AlphaScanline(y);
        std::uint32_t* row = converted.Row(y);
        for (int x = 0; x < picture.Width(); ++x)
            row[x] = Premultiplied(colour[3 * x], colour[3 * x + 1], colour[3 * x + 2],
                                   alpha != nullptr ? alpha[x] : 255);
    }
    SetPicture(std::move(converted));
}

void TImage::SetBitmap(const TRgbPixels& bitmap) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        ClearPicture();
        return;
    }
    TArgbPixels converted(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* colour = bitmap.Scanline(y);
        std::uint32_t* row = converted.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = Premultiplied(colour[3 * x], colour[3 * x + 1], colour[3 * x + 2], 255);
    }
    kind_ = Kind::Bitmap;
    picture_ = std::move(converted);
    key_ = picture_.Pixel(0, picture_.Height() - 1);
    if (transparent_)
        ReplacePixels(picture_, key_, 0);
    PictureChanged();
}

void TImage::LoadBitmapFromStream(TStream& stream) {
    const std::int64_t start = stream.Position();
    const std::int64_t size = std::max<std::int64_t>(stream.Size() - start, 0);
    if (size > std::numeric_limits<int>::max())
        throw EInvalidGraphic("Bitmap image is not valid");
    // A stream in memory is decoded where it lies; any other is read into a copy first.
    std::vector<std::uint8_t> copy;
    std::span<const std::uint8_t> bytes;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream); memory != nullptr && size > 0) {
        bytes = std::span<const std::uint8_t>(memory->Memory() + start, static_cast<std::size_t>(size));
        stream.SetPosition(start + size);
    } else {
        copy.resize(static_cast<std::size_t>(size));
        if (!copy.empty())
            stream.ReadBuffer(copy.data(), size);
        bytes = copy;
    }
    const std::optional<TRgbPixels> bitmap = DecodeBmp(bytes);
    if (!bitmap)
        throw EInvalidGraphic("Bitmap image is not valid");
    SetBitmap(*bitmap);
}

void TImage::ClearPicture() {
    kind_ = Kind::None;
    picture_ = TArgbPixels();
    PictureChanged();
}

void TImage::PictureChanged() {
    assigned_ = TArgbPixels();
    FindVisible();
    if (autoSize_ && !Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

const TArgbPixels& TImage::Picture() const {
    if (!KeyLeftOut())
        return picture_;
    if (assigned_.Empty()) {
        assigned_ = picture_;
        ReplacePixels(assigned_, 0, key_);
    }
    return assigned_;
}

TRect TImage::VisibleArea() const {
    const TPoint offset = PictureOffset();
    return visible_.Translated(offset.X, offset.Y);
}

// The bounding rectangle of the pixels that are not wholly transparent, which in premultiplied form
// are exactly the pixels that are not 0; a bitmap covers its whole rectangle.
void TImage::FindVisible() {
    visible_ = TRect{};
    if (kind_ != Kind::Alpha) {
        visible_ = TRect{0, 0, picture_.Width(), picture_.Height()};
        return;
    }
    const int width = picture_.Width();
    for (int y = 0; y < picture_.Height(); ++y) {
        const std::uint32_t* row = picture_.Row(y);
        int left = 0;
        while (left < width && row[left] == 0)
            ++left;
        if (left == width)
            continue;
        int right = width - 1;
        while (row[right] == 0)
            --right;
        visible_ = visible_.United(TRect{left, y, right - left + 1, 1});
    }
}

TPoint TImage::PictureOffset() const {
    if (!center_ || Empty())
        return TPoint{0, 0};
    // Integer division in C++ truncates towards zero, which is the rounding wanted for negatives too.
    return TPoint{(Width() - picture_.Width()) / 2, (Height() - picture_.Height()) / 2};
}

void TImage::Paint(TControlCanvas& canvas) {
    if (Empty())
        return;
    canvas.DrawPicture(picture_, PictureOffset());
}
