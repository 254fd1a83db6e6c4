#include "Image.h"

#include "PngImage.h"
#include "Stream.h"

#include <QPainter>
#include <limits>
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
    kind_ = Kind::Alpha;
    picture_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PictureChanged();
}

void TImage::SetPicture(const TPngImage& picture) {
    if (picture.Empty()) {
        ClearPicture();
        return;
    }
    QImage converted(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* colour = picture.Scanline(y);
        const std::uint8_t* alpha = picture.AlphaScanline(y);
        auto* row = reinterpret_cast<QRgb*>(converted.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x)
            row[x] =
                qRgba(colour[3 * x], colour[3 * x + 1], colour[3 * x + 2], alpha != nullptr ? alpha[x] : 255);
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
    if (kind_ != Kind::Bitmap || !transparent_) {
        drawn_ = picture_;
        return;
    }
    drawn_ = picture_.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture_.pixel(0, picture_.height() - 1) | 0xFF000000u;
    for (int y = 0; y < drawn_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(drawn_.scanLine(y));
        for (int x = 0; x < drawn_.width(); ++x) {
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
        }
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
