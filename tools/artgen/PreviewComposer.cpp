/*
 * Rebuilds the window as one picture by walking the control table once and drawing each control
 * into its layout rectangle, so later controls cover earlier ones. Pictures and buttons come from
 * the supplied map; labels and the list view are drawn here. Every key-coloured pixel is then
 * cleared to transparent. OnDesktop places a composed picture on a flat colour at a larger scale.
 */
#include "tools/artgen/PreviewComposer.h"

#include "TikmerKod/ControlTable.h"
#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/KeyedImage.h"

#include <QPainter>
#include <string_view>

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void DrawLabel(QPainter& painter, const ControlDescription& label, const QRect& rect) {
    painter.setFont(ArtFonts::Tahoma(label.font.height, label.font.bold));
    painter.setPen(ArtLayout::ToQColor(label.font.color));
    painter.drawText(rect, Qt::AlignCenter, ToQString(label.caption));
}

void DrawListView(QPainter& painter, const QRect& list) {
    painter.fillRect(list, Qt::white);
    const QRect header(list.x(), list.y(), list.width(), 18);
    painter.fillRect(header, QColor(240, 240, 240));
    painter.setPen(QColor(200, 200, 200));
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    painter.setFont(ArtFonts::Tahoma(WindowFont.height, WindowFont.bold));
    int x = list.x();
    for (const ListColumnDescription& column : LapListColumns) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 4, header.y(), column.width - 6, header.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, ToQString(column.caption));
        x += column.width;
        painter.setPen(QColor(200, 200, 200));
        // The divider sits on each column's last pixel, inset 2 pixels from the header's top and
        // bottom.
        painter.drawLine(x - 1, header.top() + 2, x - 1, header.bottom() - 2);
    }
}

} // namespace

QImage PreviewComposer::Compose(const QMap<QString, QImage>& pictures, bool hover) {
    QImage window(WindowWidth, WindowHeight, QImage::Format_ARGB32);
    window.fill(ArtLayout::KeyColor);
    QPainter painter(&window);
    for (const ControlDescription& control : ControlTable) {
        const QRect rect = ArtLayout::RectOf(control);
        switch (control.kind) {
        case ControlKind::Picture: {
            // An item missing from the map gives a null QImage, which draws nothing. A centred
            // picture is offset by half the spare room: a 20-pixel picture in a 30-pixel rectangle
            // moves in by 5.
            const QImage picture = pictures.value(ToQString(control.picture));
            const QPoint offset = control.centered ? QPoint((rect.width() - picture.width()) / 2,
                                                            (rect.height() - picture.height()) / 2)
                                                   : QPoint(0, 0);
            painter.drawImage(rect.topLeft() + offset, picture);
            break;
        }
        case ControlKind::Button:
            painter.drawImage(rect.topLeft(),
                              pictures.value(ToQString(hover ? control.hoverPicture : control.picture)));
            break;
        case ControlKind::Label:
            if (control.background != NoBackground)
                painter.fillRect(rect, ArtLayout::ToQColor(control.background));
            DrawLabel(painter, control, rect);
            break;
        case ControlKind::ListView:
            DrawListView(painter, rect);
            break;
        }
    }
    painter.end();

    for (int y = 0; y < window.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(window.scanLine(y));
        for (int x = 0; x < window.width(); ++x) {
            if (KeyedImage::IsKey(row[x])) {
                // Zero is fully transparent black in ARGB32, just as key-coloured pixels are
                // see-through on screen.
                row[x] = 0;
            }
        }
    }
    return window;
}

QImage PreviewComposer::OnDesktop(const QImage& composed, const QColor& desktop, int scale) {
    QImage image(composed.size() * scale, QImage::Format_RGB32);
    image.fill(desktop);
    QPainter painter(&image);
    // The composed picture is stretched over the whole target, and its transparent pixels show the
    // desktop fill. Without SmoothPixmapTransform the scaling is nearest-neighbour, so each pixel
    // becomes a solid scale-by-scale block.
    painter.drawImage(image.rect(), composed);
    return image;
}
