/*
 * Draws each picture button of the control table as a transparent, window-sized layer, idle or
 * lit. LookOf picks the drawing from the button's name. Window buttons and text buttons are
 * painted in coordinates local to the button's rectangle, while the crown and pushers come from
 * StopwatchArt in window coordinates. Every layer is clipped to the button's rectangle, so nothing
 * spills onto its neighbours.
 */
#include "tools/artgen/ButtonArt.h"

#include "TikmerKod/ControlTable.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"
#include "tools/artgen/StopwatchArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <string_view>
#include <utility>

namespace {

QPen OutlinePen(double width = 2.5) {
    return QPen(ArtPalette::Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A glossy rounded button filling the picture, in local coordinates; a lit one gets a glowing rim.
void PaintPlate(QPainter& painter, QSizeF size, double radius, const QColor& body, bool lit) {
    // Inset by half the 2.5-pixel outline width, so the whole stroke stays inside the picture.
    const QRectF plate(1.25, 1.25, size.width() - 2.5, size.height() - 2.5);
    QLinearGradient gradient(plate.topLeft(), plate.bottomLeft());
    // A lit plate is lightened less at the top (118 against 130 percent).
    gradient.setColorAt(0.0, body.lighter(lit ? 118 : 130));
    gradient.setColorAt(0.5, body);
    gradient.setColorAt(1.0, body.darker(125));
    painter.setPen(OutlinePen());
    painter.setBrush(gradient);
    painter.drawRoundedRect(plate, radius, radius);

    // The gloss on the upper half.
    const QRectF gloss = plate.adjusted(3.0, 2.0, -3.0, -plate.height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, lit ? 85 : 70));
    // The gloss's vertical corner radius is half its height, so its top and bottom ends are fully
    // rounded.
    painter.drawRoundedRect(gloss, radius - 3.0, (gloss.height()) / 2.0);
    if (lit) {
        painter.setPen(QPen(ArtPalette::Glow, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(plate.adjusted(2.0, 2.0, -2.0, -2.0), radius - 2.0, radius - 2.0);
    }
}

// Draws a white stroke over a wider outline stroke set 0.8 pixels lower, giving the symbol an edge
// and a drop shadow.
void PaintSymbolLine(QPainter& painter, QPointF from, QPointF to) {
    painter.setPen(QPen(ArtPalette::Outline, 5.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from + QPointF(0, 0.8), to + QPointF(0, 0.8));
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void PaintClose(QPainter& painter, QSizeF size, bool lit) {
    PaintPlate(painter, size, 7.0, lit ? ArtPalette::CloseRedLit : ArtPalette::CloseRed, lit);
    const QPointF center(size.width() / 2.0, size.height() / 2.0);
    const double arm = 5.0;
    PaintSymbolLine(painter, center + QPointF(-arm, -arm), center + QPointF(arm, arm));
    PaintSymbolLine(painter, center + QPointF(-arm, arm), center + QPointF(arm, -arm));
    // Draw the first stroke's white again so the cross does not look woven.
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(center + QPointF(-arm, -arm), center + QPointF(arm, arm));
}

void PaintMinimise(QPainter& painter, QSizeF size, bool lit) {
    PaintPlate(painter, size, 7.0, lit ? ArtPalette::ButtonLit : ArtPalette::Button, lit);
    // The 12-pixel bar sits 4 pixels below the middle of the plate.
    const double y = size.height() / 2.0 + 4.0;
    PaintSymbolLine(painter, QPointF(size.width() / 2.0 - 6.0, y), QPointF(size.width() / 2.0 + 6.0, y));
}

enum class Look { Close, Minimise, TextButton, Crown, ResetPusher, NextPusher };

// The window buttons and the watch's crown and pushers have looks of their own; the buttons that carry
// a caption are plain plates.
Look LookOf(const ControlDescription& button) {
    // Names are compared exactly, case included; any name not in this table gets the plain
    // text-button plate.
    const std::pair<std::string_view, Look> looks[] = {
        {"Zamknij", Look::Close},     {"Minimalizuj", Look::Minimise}, {"StartStop", Look::Crown},
        {"Reset", Look::ResetPusher}, {"Next", Look::NextPusher},
    };
    for (const auto& [name, look] : looks)
        if (button.name == name)
            return look;
    return Look::TextButton;
}

} // namespace

QImage ButtonArt::Layer(const ControlDescription& button, bool lit) {
    const QRect rect = ArtLayout::RectOf(button);
    const Look look = LookOf(button);
    // The layer has the size of the whole window, so it lies over the background without offsets;
    // everything outside the button stays transparent.
    QImage image(WindowWidth, WindowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect);
    const QSizeF size = rect.size();
    switch (look) {
    case Look::Crown:
        StopwatchArt::PaintCrown(painter, lit);
        break;
    case Look::ResetPusher:
    case Look::NextPusher: {
        // The case covers the root of the pusher's stem in the background; do the same here.
        QPainterPath outside;
        // The clip is the button's rectangle minus a disc 1.5 pixels wider than the case, so the
        // part of the pusher inside the case is never drawn.
        outside.addRect(QRectF(rect));
        QPainterPath caseDisc;
        caseDisc.addEllipse(ArtLayout::DialCenter, StopwatchArt::CaseRadius + 1.5,
                            StopwatchArt::CaseRadius + 1.5);
        painter.setClipPath(outside.subtracted(caseDisc));
        StopwatchArt::PaintPusher(
            painter, look == Look::ResetPusher ? StopwatchArt::Pusher::Reset : StopwatchArt::Pusher::Next,
            lit);
        break;
    }
    case Look::Close:
        // The painter's origin moves to the button's top left corner for local drawing; the clip
        // was set earlier and stays where it was on the image.
        painter.translate(rect.topLeft());
        PaintClose(painter, size, lit);
        break;
    case Look::Minimise:
        painter.translate(rect.topLeft());
        PaintMinimise(painter, size, lit);
        break;
    case Look::TextButton:
        painter.translate(rect.topLeft());
        PaintPlate(painter, size, 10.0, lit ? ArtPalette::ButtonLit : ArtPalette::Button, lit);
        break;
    }
    return image;
}
