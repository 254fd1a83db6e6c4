#include "platform/graphics/Bitmap.h"

#include "platform/core/Exception.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstring>

namespace {

constexpr int DefaultPixelsPerInch = 96;

QColor ToQColor(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace

int ScreenPixelsPerInch(const QScreen* screen) {
    if (screen == nullptr)
        return DefaultPixelsPerInch;
    const int pixelsPerInch = qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio());
    return pixelsPerInch > 0 ? pixelsPerInch : DefaultPixelsPerInch;
}

int ScreenPixelsPerInch() {
    return ScreenPixelsPerInch(qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr);
}

int TCanvasFont::PixelSize() const {
    if (Height > 0)
        return Height;
    const int numerator = Size * PixelsPerInch;
    return numerator >= 0 ? (numerator + 36) / 72 : (numerator - 36) / 72;
}

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

TCanvas::~TCanvas() = default;

const QFont& TCanvas::CurrentFont() const {
    const int pixelSize = std::max(1, Font.PixelSize());
    if (font_ == nullptr || fontName_ != Font.Name || fontPixelSize_ != pixelSize) {
        font_ = std::make_unique<QFont>(QString::fromStdString(Font.Name));
        font_->setPixelSize(pixelSize);
        fontName_ = Font.Name;
        fontPixelSize_ = pixelSize;
    }
    return *font_;
}

QPainter& TCanvas::Painter() {
    if (painter_ == nullptr) {
        if (bitmap_.image_.isNull())
            throw Exception("Cannot draw on an empty bitmap");
        painter_ = std::make_unique<QPainter>(&bitmap_.image_);
    }
    return *painter_;
}

void TCanvas::EndPainting() {
    painter_.reset();
}

// The font is sized in pixels, so its metrics do not depend on the resolution of a device.
int TCanvas::TextHeight(const std::string&) const {
    return QFontMetrics(CurrentFont()).height();
}

int TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(CurrentFont()).horizontalAdvance(QString::fromUtf8(text));
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (bitmap_.image_.isNull())
        return;
    const QString string = QString::fromUtf8(text);
    const QFontMetrics metrics(CurrentFont());
    QPainter& painter = Painter();
    painter.setFont(CurrentFont());
    if (Brush.Style == TBrushStyle::bsSolid)
        painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(), ToQColor(Brush.Color));
    painter.setPen(ToQColor(Font.Color));
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    if (bitmap_.image_.isNull() || right <= left || bottom <= top || Brush.Style == TBrushStyle::bsClear)
        return;
    Painter().fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (bitmap_.image_.isNull() || right <= left || bottom <= top)
        return;
    FillRect(left, top, right, bottom);
    QPainter& painter = Painter();
    painter.setPen(QPen(ToQColor(Pen.Color), 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline of QRect(x, y, w, h) covers w + 1 columns, hence the one less.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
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
    canvas_.EndPainting();
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB888);
        if (resized.isNull())
            throw EOutOfMemory();
        resized.fill(Qt::white);
        const int keptWidth = image_.isNull() ? 0 : std::min(width, image_.width());
        const int keptHeight = image_.isNull() ? 0 : std::min(height, image_.height());
        for (int y = 0; y < keptHeight; ++y)
            std::memcpy(resized.scanLine(y), image_.constScanLine(y),
                        static_cast<std::size_t>(keptWidth) * 3);
    }
    image_ = std::move(resized);
    width_ = width;
    height_ = height;
}

const QImage& TBitmap::Image() {
    canvas_.EndPainting();
    return image_;
}
