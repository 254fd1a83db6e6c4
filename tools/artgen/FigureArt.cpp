/*
 * Paints the bear in two passes, in window coordinates. PaintBehind draws the parts meant to lie
 * behind the watch: speech bubble, shoulders, ears, head and face. PaintPaws draws the two paws
 * meant to lie over the case. Within each pass, later shapes cover earlier ones.
 */
#include "tools/artgen/FigureArt.h"

#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"
#include "tools/artgen/StopwatchArt.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QPen OutlinePen(double width = 2.5) {
    return QPen(ArtPalette::Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient's centre sits up and left of the shape by 0.3 and 0.35 of the radius, and its reach
// is 1.3 radii. For the head, (110, 78) with radius 62 gives a centre of (91.4, 56.3) and a reach
// of 80.6.
QRadialGradient FurGradient(QPointF center, double radius) {
    QRadialGradient gradient(center + QPointF(-radius * 0.3, -radius * 0.35), radius * 1.3);
    gradient.setColorAt(0.0, ArtPalette::FurLight);
    gradient.setColorAt(0.6, ArtPalette::Fur);
    gradient.setColorAt(1.0, ArtPalette::FurShade);
    return gradient;
}

// inward shifts the inner ear towards the head: (3, 3) for the left ear and (-3, 3) for the right.
void PaintEar(QPainter& painter, QPointF center, QPointF inward) {
    painter.setPen(OutlinePen());
    painter.setBrush(FurGradient(center, 24));
    painter.drawEllipse(center, 23.0, 23.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::InnerEar);
    painter.drawEllipse(center + inward, 12.5, 12.5);
}

void PaintEye(QPainter& painter, QPointF center) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::Eye);
    painter.drawEllipse(center, 6.5, 8.5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(center + QPointF(2.0, -3.0), 2.6, 2.6);
    painter.drawEllipse(center + QPointF(-2.2, 3.0), 1.2, 1.2);
}

void PaintFace(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        QColor(ArtPalette::Blush.red(), ArtPalette::Blush.green(), ArtPalette::Blush.blue(), 110));
    painter.drawEllipse(QPointF(74, 96), 10.0, 6.5);
    painter.drawEllipse(QPointF(146, 96), 10.0, 6.5);

    PaintEye(painter, QPointF(89, 72));
    PaintEye(painter, QPointF(131, 72));

    painter.setPen(QPen(ArtPalette::Outline, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so each brow is the arc from 30 to 150 degrees of its
    // small ellipse.
    painter.drawArc(QRectF(81, 55, 16, 8), 30 * 16, 120 * 16);
    painter.drawArc(QRectF(123, 55, 16, 8), 30 * 16, 120 * 16);

    painter.setPen(OutlinePen(2.0));
    painter.setBrush(ArtPalette::Cream);
    painter.drawEllipse(QPointF(110, 101), 27.0, 19.5);

    // An open, happy mouth.
    QPainterPath mouth;
    mouth.moveTo(99, 103);
    mouth.cubicTo(100, 117, 120, 117, 121, 103);
    mouth.quadTo(110, 106, 99, 103);
    painter.setPen(OutlinePen(2.0));
    painter.setBrush(QColor(150, 40, 50));
    painter.drawPath(mouth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 125, 125));
    painter.drawEllipse(QPointF(110, 111.5), 5.5, 2.8);

    painter.setPen(OutlinePen(2.0));
    // The line from the nose down to the mouth is drawn before the nose, so the nose covers its
    // top end.
    painter.drawLine(QPointF(110, 95), QPointF(110, 103.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::Eye);
    painter.drawEllipse(QPointF(110, 91), 9.0, 6.5);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(QPointF(107, 89), 3.0, 1.8);
}

void PaintPaw(QPainter& painter, double degrees) {
    painter.save();
    painter.translate(ArtLayout::DialCenter);
    // Turning about the dial centre moves the paw along the rim; PaintPaws uses -21 and 21
    // degrees, one paw on each side of the top.
    painter.rotate(degrees);
    // Local frame: up is away from the dial centre; the paw sits across the top of the case.
    const QPointF center(0, -StopwatchArt::CaseRadius - 1.0);
    painter.setPen(OutlinePen());
    painter.setBrush(FurGradient(center, 16));
    painter.drawEllipse(center, 17.0, 12.0);
    // Toes, where the paw curls over the rim towards the viewer.
    painter.setPen(QPen(ArtPalette::Outline, 1.8, Qt::SolidLine, Qt::RoundCap));
    for (double x : {-5.5, 5.5}) {
        // Each toe runs from y + 11, near the bottom of the ellipse's 12-pixel half-height, up to
        // y + 4, narrowing to 0.9 of its x.
        painter.drawLine(center + QPointF(x, 11.0), center + QPointF(x * 0.9, 4.0));
    }
    painter.restore();
}

void PaintSpeechBubble(QPainter& painter) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(196.5, 30.5, 128.0, 52.0), 26.0, 26.0);
    QPainterPath tail;
    tail.moveTo(214, 72);
    tail.quadTo(196, 88, 176, 90);
    tail.quadTo(196, 78, 204, 60);
    tail.closeSubpath();
    painter.setPen(OutlinePen());
    painter.setBrush(Qt::white);
    // The rounded box and the tail are united and simplified, so they are stroked as one outline
    // with no seam where the tail joins.
    painter.drawPath(bubble.united(tail).simplified());

    // Every letter in another colour of the palette.
    const QString text = "Tik-tak!";
    const QColor colors[] = {ArtPalette::ResetRed,   ArtPalette::Panel, ArtPalette::NextYellow.darker(110),
                             ArtPalette::StartGreen, ArtPalette::Ink,   ArtPalette::Case,
                             ArtPalette::ResetRed,   ArtPalette::Panel};
    const QFont font = ArtFonts::Numbers(23);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The box's centre is 196.5 + 128 / 2 = 260.5, so the text starts half its advance left of it,
    // and each letter then moves on by its own advance.
    double x = 260.5 - metrics.horizontalAdvance(text) / 2.0;
    for (int i = 0; i < text.size(); ++i) {
        painter.setPen(colors[i % 8]);
        painter.drawText(QPointF(x, 64.5), text.mid(i, 1));
        x += metrics.horizontalAdvance(text.mid(i, 1));
    }
}

} // namespace

void FigureArt::PaintBehind(QPainter& painter) {
    PaintSpeechBubble(painter);

    // Shoulders; the watch hides the rest of the body.
    QPainterPath body;
    body.addEllipse(QPointF(110, 192), 99.0, 70.0);
    painter.setPen(OutlinePen());
    painter.setBrush(FurGradient(QPointF(110, 190), 90));
    painter.drawPath(body);
    // The cream chest and the head's shadow are clipped to the body; save and restore end the clip
    // and the transform below.
    painter.save();
    painter.setClipPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::Cream);
    painter.drawEllipse(QPointF(110, 205), 52.0, 66.0);
    // The head's soft shadow on the chest.
    painter.translate(110, 132);
    // Squashing y to 0.3 turns the circle of radius 62 into an ellipse with radii 62 and 18.6,
    // centred at (110, 132) under the head.
    painter.scale(1.0, 0.3);
    QRadialGradient shadow(QPointF(0, 0), 62.0);
    shadow.setColorAt(0.0, QColor(90, 50, 20, 90));
    shadow.setColorAt(0.6, QColor(90, 50, 20, 50));
    shadow.setColorAt(1.0, QColor(90, 50, 20, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(0, 0), 62.0, 62.0);
    painter.restore();
    painter.setPen(OutlinePen());
    painter.setBrush(Qt::NoBrush);
    // The outline is stroked again, because the chest and the shadow painted over the inner half
    // of the stroke where they reach it.
    painter.drawPath(body);

    // The ears come before the head, so the head covers their inner parts.
    PaintEar(painter, QPointF(57, 33), QPointF(3, 3));
    PaintEar(painter, QPointF(163, 33), QPointF(-3, 3));

    painter.setPen(OutlinePen());
    painter.setBrush(FurGradient(QPointF(110, 78), 62));
    painter.drawEllipse(QPointF(110, 78), 64.0, 56.0);
    PaintFace(painter);
}

void FigureArt::PaintPaws(QPainter& painter) {
    PaintPaw(painter, -21.0);
    PaintPaw(painter, 21.0);
}
