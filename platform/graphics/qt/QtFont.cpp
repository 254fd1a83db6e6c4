#include "platform/graphics/qt/QtFont.h"

#include "platform/graphics/Font.h"

QFont ToQFont(const TFont& description) {
    QFont font(QString::fromStdString(description.Name));
    font.setPixelSize(description.Height);
    font.setBold(description.Bold);
    return font;
}

QColor ToQColor(TColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}
