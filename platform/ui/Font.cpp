/*
 * Converts the platform's font and colour values to Qt's, and registers font files with Qt's font
 * database.
 */
#include "platform/ui/Font.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QFont TFont::ToQFont() const {
    QFont font(QString::fromStdString(Name));
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

QColor ToQColor(TColor color) {
    // QColor's three-argument form makes the colour opaque.
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

bool EnsureFontFamily(const std::string& family, const std::initializer_list<std::string>& files) {
    const QString name = QString::fromStdString(family);
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return true;
    // Each file is added in turn; the result is whether the family is listed afterwards, compared
    // without regard to case.
    for (const std::string& file : files)
        QFontDatabase::addApplicationFont(QString::fromStdString(file));
    return QFontDatabase::families().contains(name, Qt::CaseInsensitive);
}
