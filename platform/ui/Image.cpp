#include "platform/ui/Image.h"

#include "platform/ui/Form.h"

#include "platform/core/Stream.h"
#include "platform/graphics/PngImage.h"

#include <QPainter>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

TImage::TImage(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_ && !Empty())
        SetBounds(Left(), Top(), picture_.width(), picture_.height());
}

void TImage::SetCenter(bool on) {
    center_ = on;
    Invalidate();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    PrepareDrawn();
    Invalidate();
}

void TImage::SetPicture(const QImage& picture) {
    if (picture.isNull()) {
        ClearPicture();
        return;
    }
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A picture assigned again unchanged (the hand of a stopped stopwatch, every tick) costs no repaint.
    if (kind_ == Kind::Alpha && converted == picture_)
        return;
    // Where one picture with alpha follows another in a control of fixed size, only the part of the
    // control that either of them covers is recomposed: a turning hand repaints about its needle.
    const bool partial = kind_ == Kind::Alpha && !autoSize_ && Parent() != nullptr;
    const QRect before = VisibleArea();
    kind_ = Kind::Alpha;
    picture_ = std::move(converted);
    if (!partial) {
        PictureChanged();
        return;
    }
    PrepareDrawn();
    const QRect changed = before.united(VisibleArea()).translated(Left(), Top()).intersected(BoundsRect());
    if (!changed.isEmpty())
        Parent()->InvalidateRect(changed);
}

void TImage::SetPicture(const TPngImage& picture) {
    if (picture.Empty()) {
        ClearPicture();
        return;
    }
    // Straight into the premultiplied form that the control keeps.
    QImage converted(picture.Width(), picture.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* colour = picture.Scanline(y);
        const std::uint8_t* alpha = picture.AlphaScanline(y);
        auto* row = reinterpret_cast<QRgb*>(converted.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x) {
            const int a = alpha != nullptr ? alpha[x] : 255;
            const QRgb pixel = qRgba(colour[3 * x], colour[3 * x + 1], colour[3 * x + 2], a);
            row[x] = a == 0 ? 0u : a == 255 ? pixel : qPremultiply(pixel);
        }
    }
    SetPicture(converted);
}

void TImage::SetBitmap(const QImage& bitmap) {
    if (bitmap.isNull()) {
        ClearPicture();
        return;
    }
    kind_ = Kind::Bitmap;
    picture_ = bitmap.convertToFormat(QImage::Format_RGB32);
    PictureChanged();
}

void TImage::LoadBitmapFromStream(TStream& stream) {
    const std::int64_t size = stream.Size() - stream.Position();
    if (size > std::numeric_limits<int>::max())
        throw EInvalidGraphic("Bitmap image is not valid");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    if (!bytes.empty())
        stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    QImage bitmap;
    if (bytes.empty() || !bitmap.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"))
        throw EInvalidGraphic("Bitmap image is not valid");
    SetBitmap(bitmap);
}

void TImage::ClearPicture() {
    kind_ = Kind::None;
    picture_ = QImage();
    PictureChanged();
}

void TImage::PictureChanged() {
    PrepareDrawn();
    if (autoSize_ && !Empty())
        SetBounds(Left(), Top(), picture_.width(), picture_.height());
    Invalidate();
}

// A transparent bitmap is drawn as a copy whose pixels of the key colour have no alpha.
void TImage::PrepareDrawn() {
    FindVisible();
    if (kind_ != Kind::Bitmap || !transparent_) {
        drawn_ = picture_;
        return;
    }
    // Premultiplied, the format Qt blends fastest; a pixel is either opaque or wholly transparent, so
    // the colours are those of the bitmap.
    drawn_ = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = picture_.pixel(0, picture_.height() - 1) | 0xFF000000u;
    for (int y = 0; y < drawn_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(drawn_.scanLine(y));
        for (int x = 0; x < drawn_.width(); ++x) {
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
        }
    }
}

QRect TImage::VisibleArea() const {
    return visible_.translated(PictureOffset());
}

// The bounding rectangle of the pixels that are not wholly transparent, which in premultiplied form
// are exactly the pixels that are not 0; a bitmap covers its whole rectangle.
void TImage::FindVisible() {
    visible_ = QRect();
    if (kind_ != Kind::Alpha) {
        visible_ = picture_.rect();
        return;
    }
    const int width = picture_.width();
    for (int y = 0; y < picture_.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
        int left = 0;
        while (left < width && row[left] == 0)
            ++left;
        if (left == width)
            continue;
        int right = width - 1;
        while (row[right] == 0)
            --right;
        visible_ |= QRect(left, y, right - left + 1, 1);
    }
}

QPoint TImage::PictureOffset() const {
    if (!center_ || Empty())
        return QPoint(0, 0);
    // Integer division in C++ truncates towards zero, which is the rounding wanted for negatives too.
    return QPoint((Width() - picture_.width()) / 2, (Height() - picture_.height()) / 2);
}

void TImage::Paint(QPainter& painter) {
    if (Empty())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(PictureOffset(), drawn_);
}
