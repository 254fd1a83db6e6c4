#include "tools/artgen/PreviewComposer.h"

#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ButtonArt.h"
#include "tools/artgen/KeyedImage.h"

#include <QPainter>

namespace {

void drawLabel(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour) {
    painter.setFont(ArtFonts::tahoma(11, true));
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
}

void drawListView(QPainter& painter) {
    const QRect list = ArtLayout::Czasy;
    painter.fillRect(list, Qt::white);
    const QRect header(list.x(), list.y(), list.width(), 18);
    painter.fillRect(header, QColor(240, 240, 240));
    painter.setPen(QColor(200, 200, 200));
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    painter.setFont(ArtFonts::tahoma(11, false));
    int x = list.x();
    for (const auto& [caption, width] : {std::pair{"#", 22}, {"Czas", 80}, {"Akcja", 70}}) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 4, header.y(), width - 6, header.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, caption);
        x += width;
        painter.setPen(QColor(200, 200, 200));
        painter.drawLine(x - 1, header.top() + 2, x - 1, header.bottom() - 2);
    }
}

} // namespace

QImage PreviewComposer::compose(const QImage& background, const QMap<QString, QImage>& pictures, bool hover) {
    QImage window(ArtLayout::WindowWidth, ArtLayout::WindowHeight, QImage::Format_ARGB32);
    window.fill(ArtLayout::KeyColour);
    QPainter painter(&window);
    painter.drawImage(0, 0, background);

    painter.fillRect(ArtLayout::Czas, QColor(255, 128, 0));
    drawLabel(painter, ArtLayout::Czas, "00:00:00.000", Qt::white);

    const QImage hand = pictures.value("ok.png");
    painter.drawImage(ArtLayout::Ipng.x() + (ArtLayout::Ipng.width() - hand.width()) / 2,
                      ArtLayout::Ipng.y() + (ArtLayout::Ipng.height() - hand.height()) / 2, hand);

    // Stacking order of the window: StartStop, Reset, the text buttons, Minimalizuj, Zamknij, punkt,
    // the labels, Next.
    auto drawButton = [&](const QRect& rect) {
        for (const ButtonArt::Button& button : ButtonArt::buttons()) {
            if (button.rect == rect) {
                painter.drawImage(rect.topLeft(), pictures.value(hover ? button.hoverFile : button.idleFile));
            }
        }
    };
    for (const QRect& rect :
         {ArtLayout::StartStop, ArtLayout::Reset, ArtLayout::UsunZaznaczone, ArtLayout::UsunWszystkie,
          ArtLayout::Wyeksportuj, ArtLayout::Minimalizuj, ArtLayout::Zamknij}) {
        drawButton(rect);
    }
    painter.drawImage(ArtLayout::Punkt.topLeft(), pictures.value("a.png"));
    drawLabel(painter, ArtLayout::Label1, QString::fromUtf8("Usuń"), QColor(192, 192, 192));
    drawLabel(painter, ArtLayout::Label2, QString::fromUtf8("Wyczyść"), Qt::white);
    drawLabel(painter, ArtLayout::Label3, QString::fromUtf8("Zapisz"), Qt::white);
    drawButton(ArtLayout::Next);
    drawListView(painter);
    painter.end();

    for (int y = 0; y < window.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(window.scanLine(y));
        for (int x = 0; x < window.width(); ++x) {
            if (KeyedImage::isKey(row[x])) {
                row[x] = 0;
            }
        }
    }
    return window;
}

QImage PreviewComposer::onDesktop(const QImage& composed, const QColor& desktop, int scale) {
    QImage image(composed.size() * scale, QImage::Format_RGB32);
    image.fill(desktop);
    QPainter painter(&image);
    painter.drawImage(image.rect(), composed);
    return image;
}
