#include "tools/artgen/ButtonArt.h"

#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"
#include "tools/artgen/StopwatchArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPen outlinePen(double width = 2.5) {
    return QPen(ArtPalette::Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A glossy rounded button filling the picture, in local coordinates; a lit one gets a glowing rim.
void paintPlate(QPainter& painter, QSizeF size, double radius, const QColor& body, bool lit) {
    const QRectF plate(1.25, 1.25, size.width() - 2.5, size.height() - 2.5);
    QLinearGradient gradient(plate.topLeft(), plate.bottomLeft());
    gradient.setColorAt(0.0, body.lighter(lit ? 118 : 130));
    gradient.setColorAt(0.5, body);
    gradient.setColorAt(1.0, body.darker(125));
    painter.setPen(outlinePen());
    painter.setBrush(gradient);
    painter.drawRoundedRect(plate, radius, radius);

    // The gloss on the upper half.
    const QRectF gloss = plate.adjusted(3.0, 2.0, -3.0, -plate.height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, lit ? 85 : 70));
    painter.drawRoundedRect(gloss, radius - 3.0, (gloss.height()) / 2.0);
    if (lit) {
        painter.setPen(QPen(ArtPalette::Glow, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(plate.adjusted(2.0, 2.0, -2.0, -2.0), radius - 2.0, radius - 2.0);
    }
}

void paintSymbolLine(QPainter& painter, QPointF from, QPointF to) {
    painter.setPen(QPen(ArtPalette::Outline, 5.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from + QPointF(0, 0.8), to + QPointF(0, 0.8));
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void paintClose(QPainter& painter, QSizeF size, bool lit) {
    paintPlate(painter, size, 7.0, lit ? ArtPalette::CloseRedLit : ArtPalette::CloseRed, lit);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double arm = 5.0;
    paintSymbolLine(painter, centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    paintSymbolLine(painter, centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    // Draw the first stroke's white again so the cross does not look woven.
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
}

void paintMinimise(QPainter& painter, QSizeF size, bool lit) {
    paintPlate(painter, size, 7.0, lit ? ArtPalette::ButtonLit : ArtPalette::Button, lit);
    const double y = size.height() / 2.0 + 4.0;
    paintSymbolLine(painter, QPointF(size.width() / 2.0 - 6.0, y), QPointF(size.width() / 2.0 + 6.0, y));
}

} // namespace

const std::vector<ButtonArt::Button>& ButtonArt::buttons() {
    static const std::vector<Button> all{
        {ArtLayout::Zamknij, Kind::Close, "zam0.png", "zam.png"},
        {ArtLayout::Minimalizuj, Kind::Minimise, "min0.png", "min1.png"},
        {ArtLayout::UsunZaznaczone, Kind::TextButton, "pa0.png", "pa1.png"},
        {ArtLayout::UsunWszystkie, Kind::TextButton, "pb0.png", "pb1.png"},
        {ArtLayout::Wyeksportuj, Kind::TextButton, "pc0.png", "pc1.png"},
        {ArtLayout::StartStop, Kind::Crown, "s0.png", "s1.png"},
        {ArtLayout::Next, Kind::NextPusher, "r0.png", "r1.png"},
        {ArtLayout::Reset, Kind::ResetPusher, "l0.png", "l1.png"},
    };
    return all;
}

QImage ButtonArt::layer(const Button& button, bool lit) {
    QImage image(ArtLayout::WindowWidth, ArtLayout::WindowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(button.rect);
    const QSizeF size = button.rect.size();
    switch (button.kind) {
    case Kind::Crown:
        StopwatchArt::paintCrown(painter, lit);
        break;
    case Kind::ResetPusher:
    case Kind::NextPusher: {
        // The case covers the root of the pusher's stem in the background; do the same here.
        QPainterPath outside;
        outside.addRect(QRectF(button.rect));
        QPainterPath caseDisc;
        caseDisc.addEllipse(ArtLayout::DialCentre, StopwatchArt::CaseRadius + 1.5,
                            StopwatchArt::CaseRadius + 1.5);
        painter.setClipPath(outside.subtracted(caseDisc));
        StopwatchArt::paintPusher(
            painter,
            button.kind == Kind::ResetPusher ? StopwatchArt::Pusher::Reset : StopwatchArt::Pusher::Next, lit);
        break;
    }
    case Kind::Close:
        painter.translate(button.rect.topLeft());
        paintClose(painter, size, lit);
        break;
    case Kind::Minimise:
        painter.translate(button.rect.topLeft());
        paintMinimise(painter, size, lit);
        break;
    case Kind::TextButton:
        painter.translate(button.rect.topLeft());
        paintPlate(painter, size, 10.0, lit ? ArtPalette::ButtonLit : ArtPalette::Button, lit);
        break;
    }
    return image;
}
