#include "tools/artgen/HandArt.h"

#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every fully transparent pixel becomes transparent black: the rotation fills its new corners with the
// colour of the bottom-left pixel, and that must not tint anything.
QImage Cleaned(const QImage& premultiplied) {
    QImage image = premultiplied.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) {
                row[x] = 0;
            }
        }
    }
    return image;
}

} // namespace

QImage HandArt::Hand() {
    QImage image(HandSize, HandSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Symmetric about the pivot column (x = 90, a pixel edge) so that the turned needle stays centred;
    // the tip is in row 7 and the root ends at the bottom of row 87, under the centre dot.
    const double pivot = HandSize / 2.0;
    QPainterPath needle;
    needle.moveTo(pivot, 7.0);
    needle.lineTo(pivot + 1.3, 14.0);
    needle.lineTo(pivot + 1.9, 66.0);
    needle.lineTo(pivot + 2.9, 74.0);
    needle.lineTo(pivot + 2.9, 88.0);
    needle.lineTo(pivot - 2.9, 88.0);
    needle.lineTo(pivot - 2.9, 74.0);
    needle.lineTo(pivot - 1.9, 66.0);
    needle.lineTo(pivot - 1.3, 14.0);
    needle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::HandRed);
    painter.drawPath(needle);
    painter.end();

    // The rasteriser is not exactly symmetric; mirror the left half so the needle is.
    for (int y = 0; y < HandSize; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < HandSize / 2; ++x) {
            row[HandSize - 1 - x] = row[x];
        }
    }
    return Cleaned(image);
}

QImage HandArt::Dot() {
    const int dotSize = ArtLayout::RectOf("punkt").width();
    QImage image(dotSize, dotSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center(dotSize / 2.0, dotSize / 2.0);
    painter.setPen(QPen(ArtPalette::Outline, 1.4));
    painter.setBrush(ArtPalette::HandRed);
    painter.drawEllipse(center, 5.0, 5.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 190, 180));
    painter.drawEllipse(center + QPointF(-1.3, -1.3), 1.6, 1.6);
    painter.end();
    return Cleaned(image);
}
