#include "platform/graphics/qt/QtFont.h"

#include "platform/graphics/Font.h"

QFont ToQFont(const TFont& description) {
    QFont font(QString::fromStdString(description.Name));
    font.setPixelSize(description.Height);
    font.setBold(description.Bold);
    // The hinting fontconfig sets by default, asked for by name: Qt drops hinting on a screen of a
    // device pixel ratio above 1, and the layout's text, drawn at one pixel per unit and then enlarged
    // whole, would take other shapes there than on every other screen.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QColor ToQColor(TColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}
