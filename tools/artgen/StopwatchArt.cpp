/*
 * Paints the stopwatch parts in window coordinates, all placed relative to the layout's dial
 * centre. Polar turns a radius and a clockwise-from-up angle into a point about that centre, and
 * AngleTowards does the reverse for a layout rectangle, which is how each pusher is aimed at its
 * button. The crown and pushers share PaintStem and PaintCap, and they save and restore the
 * painter so their pens, brushes and rotation do not leak into the next part. Painting the case
 * after them covers the inner ends of their stems.
 */
#include "tools/artgen/StopwatchArt.h"

#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

constexpr double OutlineWidth = 2.5;

QPen OutlinePen(double width = OutlineWidth) {
    return QPen(ArtPalette::Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Example: radius 10 at 90 degrees gives the centre plus (10, 0), to the right; at 0 degrees it
// gives (0, -10), straight up.
QPointF Polar(double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return ArtLayout::DialCenter + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
}

double AngleTowards(const QRect& rect) {
    const QPointF center = QRectF(rect).center() - ArtLayout::DialCenter;
    // Passing x first and negative y second to atan2 measures clockwise from straight up, as Polar
    // does: a rectangle right of the centre gives 90, one to the left gives -90.
    return std::atan2(center.x(), -center.y()) * 180.0 / std::numbers::pi;
}

// A steel part lit from the upper left, running along the local x axis.
QLinearGradient SteelAcross(double left, double right) {
    // The gradient varies along x only, so inside a rotated painter it runs across the part's own
    // width.
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0.0, ArtPalette::SteelDark);
    gradient.setColorAt(0.3, QColor(245, 248, 252));
    gradient.setColorAt(0.65, ArtPalette::Steel);
    gradient.setColorAt(1.0, ArtPalette::SteelDark);
    return gradient;
}

// A coloured push button cap; a lit cap gets a glowing rim.
void PaintCap(QPainter& painter, const QRectF& cap, const QColor& body, bool lit) {
    QLinearGradient gradient(cap.topLeft(), cap.bottomLeft());
    gradient.setColorAt(0.0, body.lighter(lit ? 115 : 135));
    gradient.setColorAt(0.55, body);
    gradient.setColorAt(1.0, body.darker(125));
    painter.setPen(OutlinePen());
    painter.setBrush(gradient);
    painter.drawRoundedRect(cap, 6.0, 6.0);

    // Knurling: the grip of a real crown.
    painter.setPen(QPen(body.darker(140), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Grooves start 5 units in and step by 4 while they stay more than 3 units from the right
    // edge; a 24.5-wide cap gets grooves at 5, 9, 13, 17 and 21 units.
    for (double x = cap.left() + 5.0; x < cap.right() - 3.0; x += 4.0) {
        painter.drawLine(QPointF(x, cap.top() + 7.0), QPointF(x, cap.bottom() - 3.0));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, lit ? 150 : 120));
    painter.drawRoundedRect(QRectF(cap.left() + 4.0, cap.top() + 2.5, cap.width() - 8.0, 3.5), 1.75, 1.75);
    if (lit) {
        painter.setPen(QPen(ArtPalette::Glow, 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(cap.adjusted(2.2, 2.2, -2.2, -2.2), 4.0, 4.0);
    }
}

void PaintStem(QPainter& painter, const QRectF& stem) {
    painter.setPen(OutlinePen());
    painter.setBrush(SteelAcross(stem.left(), stem.right()));
    painter.drawRect(stem);
}

// Direction of a pusher from the dial center, in degrees clockwise from straight up.
double PusherAngle(StopwatchArt::Pusher pusher) {
    return AngleTowards(ArtLayout::RectOf(pusher == StopwatchArt::Pusher::Reset ? "Reset" : "Next"));
}

} // namespace

void StopwatchArt::PaintCase(QPainter& painter) {
    const QPointF center = ArtLayout::DialCenter;
    // The gradient's centre sits up and to the left of the dial, and its radius is 1.6 times the
    // case, so the light falls on the upper left and darkens toward the opposite edge.
    QRadialGradient gradient(center + QPointF(-30, -40), CaseRadius * 1.6);
    gradient.setColorAt(0.0, ArtPalette::CaseLight);
    gradient.setColorAt(0.55, ArtPalette::Case);
    gradient.setColorAt(1.0, ArtPalette::CaseDark);
    painter.setPen(OutlinePen(3.0));
    painter.setBrush(gradient);
    painter.drawEllipse(center, CaseRadius, CaseRadius);

    // A steel bezel between the case and the face.
    QLinearGradient bezel(center + QPointF(-70, -70), center + QPointF(70, 70));
    bezel.setColorAt(0.0, QColor(250, 252, 255));
    bezel.setColorAt(0.5, ArtPalette::Steel);
    bezel.setColorAt(1.0, ArtPalette::SteelDark);
    painter.setPen(QPen(ArtPalette::CaseDark.darker(130), 1.5));
    painter.setBrush(bezel);
    // The bezel is a disc 4.5 units wider than the face; when the face is painted over it, only a
    // steel ring is left showing.
    painter.drawEllipse(center, FaceRadius + 4.5, FaceRadius + 4.5);
}

void StopwatchArt::PaintDial(QPainter& painter) {
    const QPointF center = ArtLayout::DialCenter;
    QRadialGradient face(center, FaceRadius);
    face.setColorAt(0.0, QColor(255, 255, 252));
    face.setColorAt(0.8, ArtPalette::Face);
    face.setColorAt(1.0, ArtPalette::FaceEdge);
    painter.setPen(QPen(ArtPalette::SteelDark, 1.2));
    painter.setBrush(face);
    painter.drawEllipse(center, FaceRadius, FaceRadius);

    // Sixty marks 6 degrees apart all end at radius 89.5, inside the 92.5 face. Every fifth mark
    // is major, starting further in at 77.5 instead of 83.5.
    for (int mark = 0; mark < 60; ++mark) {
        const bool major = mark % 5 == 0;
        const double degrees = mark * 6.0;
        painter.setPen(
            QPen(ArtPalette::Ink, major ? 3.0 : 1.5, Qt::SolidLine, major ? Qt::RoundCap : Qt::FlatCap));
        painter.drawLine(Polar(major ? 77.5 : 83.5, degrees), Polar(89.5, degrees));
    }

    painter.setFont(ArtFonts::Numbers(15));
    painter.setPen(ArtPalette::Ink);
    // Numbers 5 to 60 sit at radius 66, each centred in a 30 by 20 box, so 60 lands straight up at
    // 360 degrees.
    for (int number = 5; number <= 60; number += 5) {
        const QPointF at = Polar(66.0, number * 6.0);
        painter.drawText(QRectF(at.x() - 15, at.y() - 10, 30, 20), Qt::AlignCenter, QString::number(number));
    }

    // A dark frame around the time label, so the label reads as the watch's little display.
    const QRectF label = QRectF(ArtLayout::RectOf("czas"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::Outline);
    painter.drawRoundedRect(label.adjusted(-3, -3, 3, 3), 5, 5);
    painter.setBrush(ArtPalette::LabelOrange);
    painter.drawRect(label);
}

void StopwatchArt::PaintCrown(QPainter& painter, bool lit) {
    const double x = ArtLayout::DialCenter.x();
    painter.save();
    // The stem spans y 150 to 175, the collar starts at 143.5, and the cap at 126.5. They are
    // painted in this order so each later part covers the joint beneath it.
    PaintStem(painter, QRectF(x - 5.5, 150.0, 11.0, 25.0));
    painter.setPen(OutlinePen());
    painter.setBrush(SteelAcross(x - 9.5, x + 9.5));
    painter.drawRoundedRect(QRectF(x - 9.5, 143.5, 19.0, 8.0), 2.5, 2.5);
    PaintCap(painter, QRectF(x - 12.25, 126.5, 24.5, 18.5),
             lit ? ArtPalette::StartGreenLit : ArtPalette::StartGreen, lit);
    painter.restore();
}

void StopwatchArt::PaintPusher(QPainter& painter, Pusher pusher, bool lit) {
    painter.save();
    painter.translate(ArtLayout::DialCenter);
    // Rotating by the angle toward the button's layout rectangle lines the pusher up with the spot
    // where that button sits.
    painter.rotate(PusherAngle(pusher));
    // Local frame: the pusher points up, along negative y, from the dial centre.
    PaintStem(painter, QRectF(-4.5, -121.0, 9.0, 20.0));
    const QColor color = pusher == Pusher::Reset ? (lit ? ArtPalette::ResetRedLit : ArtPalette::ResetRed)
                                                 : (lit ? ArtPalette::NextYellowLit : ArtPalette::NextYellow);
    PaintCap(painter, QRectF(-9.5, -136.0, 19.0, 17.0), color, lit);
    painter.restore();
}
