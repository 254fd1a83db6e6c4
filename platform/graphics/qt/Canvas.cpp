/*
 * Draws text, filled rectangles and outlined rectangles into a TBitmap's 24-bit pixels with Qt,
 * and reports text metrics and the screen's resolution. TCanvasDevice keeps one QFont and rebuilds
 * it only when the wanted name or pixel size changes. On the first drawing call after EndPainting
 * it wraps the bitmap's rows in a QImage that uses that memory in place, and opens a QPainter on
 * it. That painter serves every later call until EndPainting. Each drawing method returns without
 * drawing when the bitmap offers no writable pixels.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/qt/QtFont.h"
#include "platform/graphics/qt/ScreenResolution.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int DefaultPixelsPerInch = 96;

} // namespace

// Qt's fonts and, while drawing, a painter on an image over the bitmap's own pixels.
class TCanvasDevice {
public:
    const QFont& Font(const TCanvasFont& wanted) {
        // A size below one is drawn at one pixel, so 0 or a negative size still makes a usable
        // font.
        const int pixelSize = std::max(1, wanted.PixelSize());
        if (font_ == nullptr || fontName_ != wanted.Name || fontPixelSize_ != pixelSize) {
            font_ = std::make_unique<QFont>(ToQFont(wanted.ToFont()));
            fontName_ = wanted.Name;
            fontPixelSize_ = pixelSize;
        }
        return *font_;
    }

    QPainter& Painter(TRgbPixels& pixels) {
        if (painter_ == nullptr) {
            // The image shares the pixels' memory and stride, so whatever the painter draws lands
            // in the bitmap itself.
            image_ = QImage(pixels.Scanline(0), pixels.Width(), pixels.Height(), pixels.BytesPerLine(),
                            QImage::Format_RGB888);
            painter_ = std::make_unique<QPainter>(&image_);
        }
        return *painter_;
    }

    void EndPainting() {
        // The painter goes before the image it paints on, so painting ends while its device still
        // exists.
        painter_.reset();
        image_ = QImage();
    }

private:
    std::unique_ptr<QFont> font_;
    std::string fontName_;
    int fontPixelSize_ = 0;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

int ScreenPixelsPerInch(const QScreen* screen) {
    if (screen == nullptr)
        return DefaultPixelsPerInch;
    // Undoes Qt's whole-number scaling: 96 logical dots per inch at a device pixel ratio of 2
    // gives 192.
    const int pixelsPerInch = qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio());
    return pixelsPerInch > 0 ? pixelsPerInch : DefaultPixelsPerInch;
}

int ScreenPixelsPerInch() {
    // Without a QGuiApplication there is no screen to ask, and the result is the default 96.
    return ScreenPixelsPerInch(qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr);
}

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap), device_(std::make_unique<TCanvasDevice>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::EndPainting() {
    device_->EndPainting();
}

int TCanvas::TextHeight(const std::string&) const {
    // The text is not measured: the height is the font's line height, the same for any string.
    return QFontMetrics(device_->Font(Font)).height();
}

int TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(device_->Font(Font)).horizontalAdvance(QString::fromUtf8(text));
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TRgbPixels* pixels = bitmap_.WritablePixels();
    if (pixels == nullptr)
        return;
    const QString string = QString::fromUtf8(text);
    const QFont& font = device_->Font(Font);
    const QFontMetrics metrics(font);
    QPainter& painter = device_->Painter(*pixels);
    painter.setFont(font);
    if (Brush.Style == TBrushStyle::bsSolid)
        painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(), ToQColor(Brush.Color));
    painter.setPen(ToQColor(Font.Color));
    // drawText places the baseline, so the top edge y is moved down by the ascent.
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || Brush.Style == TBrushStyle::bsClear)
        return;
    TRgbPixels* pixels = bitmap_.WritablePixels();
    if (pixels == nullptr)
        return;
    device_->Painter(*pixels).fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    TRgbPixels* pixels = bitmap_.WritablePixels();
    if (pixels == nullptr)
        return;
    FillRect(left, top, right, bottom);
    QPainter& painter = device_->Painter(*pixels);
    // Width 0 is Qt's cosmetic pen, one device pixel wide.
    painter.setPen(QPen(ToQColor(Pen.Color), 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline of QRect(x, y, w, h) covers w + 1 columns, hence the one less.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}
