/*
 * Paints the program icon at any pixel size by scaling the painter so that all coordinates below
 * stay in the 48-unit layout of IconArt::Size. The shapes are drawn back to front, and each later
 * shape covers the earlier ones: the ears, the crown cap and its stem, the shaded case, the face,
 * the marks, then the hand and its hub. The result is converted from premultiplied to straight
 * ARGB32 before it is returned.
 */
#include "tools/artgen/IconArt.h"

#include "tools/artgen/ArtPalette.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

QImage IconArt::Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (size != Size) {
        painter.scale(static_cast<double>(size) / Size, static_cast<double>(size) / Size);
    }
    // Scaled down, the thinner strokes would fade to a grey haze; a pixel is the least they keep.
    const double pixel = static_cast<double>(Size) / size;
    // At size 16 a pixel is 48 / 16 = 3 units, so stroke(1.2) returns 3; at 256 a pixel is 0.1875
    // units and every width listed here passes through unchanged.
    const auto stroke = [pixel](double width) { return std::max(width, pixel); };
    // Below 32 pixels the twelve marks run together; the four at the quarters stay.
    const int markStep = size < 32 ? 3 : 1;
    const QPen outline(ArtPalette::Outline, stroke(1.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPointF center(24.0, 27.0);

    painter.setPen(outline);
    // The left ear sits at 9.5 and the right at 38.5. The inner ear is nudged 1 unit toward the
    // middle (+1 when x < 24, otherwise -1) and drawn without a pen, then the outline pen is set
    // again for the next shape.
    for (const double x : {9.5, 38.5}) {
        painter.setBrush(ArtPalette::Fur);
        painter.drawEllipse(QPointF(x, 10.5), 7.0, 7.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ArtPalette::InnerEar);
        painter.drawEllipse(QPointF(x + (x < 24 ? 1.0 : -1.0), 11.5), 3.6, 3.6);
        painter.setPen(outline);
    }

    painter.setBrush(ArtPalette::StartGreen);
    painter.drawRoundedRect(QRectF(19.5, 1.5, 9.0, 6.0), 2.0, 2.0);
    painter.setBrush(ArtPalette::Steel);
    painter.drawRect(QRectF(22.0, 7.0, 4.0, 3.5));

    QRadialGradient body(center + QPointF(-6, -8), 30);
    body.setColorAt(0.0, ArtPalette::CaseLight);
    body.setColorAt(1.0, ArtPalette::CaseDark);
    painter.setBrush(body);
    painter.drawEllipse(center, 19.5, 19.5);
    painter.setPen(QPen(ArtPalette::SteelDark, stroke(1.0)));
    painter.setBrush(ArtPalette::Face);
    painter.drawEllipse(center, 15.5, 15.5);

    // Marks are 30 degrees apart, clockwise from straight up, using sin for x and minus cos for y
    // because y grows downward; every third mark starts further in (10.5 rather than 12) and is
    // thicker.
    for (int mark = 0; mark < 12; mark += markStep) {
        const double radians = mark * std::numbers::pi / 6.0;
        const QPointF direction(std::sin(radians), -std::cos(radians));
        painter.setPen(QPen(ArtPalette::Ink, stroke(mark % 3 == 0 ? 2.0 : 1.2), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(center + direction * (mark % 3 == 0 ? 10.5 : 12.0), center + direction * 13.5);
    }

    // The hand points 50 degrees clockwise from twelve o'clock.
    const double handRadians = 50.0 * std::numbers::pi / 180.0;
    painter.setPen(QPen(ArtPalette::HandRed, stroke(2.2), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(center, center + QPointF(std::sin(handRadians), -std::cos(handRadians)) * 12.0);
    painter.setPen(QPen(ArtPalette::Outline, stroke(1.0)));
    painter.setBrush(ArtPalette::HandRed);
    painter.drawEllipse(center, 2.4, 2.4);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
