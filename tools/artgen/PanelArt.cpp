/*
 * Paints the orange panel in window coordinates: a vertically shaded rounded body with a thick
 * outline, an inner highlight ring, a dark recess under the lap list sized from that control's
 * layout rectangle, and the program name with a drop shadow offset by 1.5 units.
 */
#include "tools/artgen/PanelArt.h"

#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"

#include <QLinearGradient>

namespace {

// The half-unit origin centres the 3-unit outline on whole pixels, so the left edge spans 221 to
// 224.
const QRectF Bounds(222.5, 150.5, 218.0, 230.0);

} // namespace

void PanelArt::Paint(QPainter& painter) {
    const QRectF panel = Bounds;
    QLinearGradient gradient(panel.topLeft(), panel.bottomLeft());
    gradient.setColorAt(0.0, ArtPalette::PanelLight);
    gradient.setColorAt(0.25, ArtPalette::Panel);
    gradient.setColorAt(1.0, ArtPalette::Panel.darker(108));
    painter.setPen(QPen(ArtPalette::Outline, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(gradient);
    painter.drawRoundedRect(panel, 16, 16);

    // A soft highlight along the top edge.
    painter.setPen(QPen(QColor(255, 225, 170), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(panel.adjusted(3.5, 3.5, -3.5, -3.5), 13, 13);

    // The list sits in a recess.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArtPalette::PanelDark);
    painter.drawRoundedRect(QRectF(ArtLayout::RectOf("czasy")).adjusted(-4, -4, 4, 4), 6, 6);
    painter.setBrush(ArtPalette::Outline);
    // This outline-coloured rectangle is one pixel larger than the list on each side and drawn
    // over the recess, leaving a one-pixel dark border directly around the list.
    painter.drawRect(QRectF(ArtLayout::RectOf("czasy")).adjusted(-1, -1, 1, 1));

    const QRectF title(236, 157, 124, 34);
    painter.setFont(ArtFonts::Numbers(22));
    painter.setPen(ArtPalette::PanelDark.darker(130));
    painter.drawText(title.translated(1.5, 1.5), Qt::AlignLeft | Qt::AlignVCenter, "Tikmer");
    painter.setPen(Qt::white);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, "Tikmer");
}
