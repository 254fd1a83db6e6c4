/*
 * Registers the generator's fonts from fixed files and hands out QFonts of their families. Load
 * has to run first; otherwise Numbers and Tahoma use the fallback family names.
 */
#include "tools/artgen/ArtFonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

QString numbersFamily = "Liberation Sans";
QString tahomaFamily = "Tahoma";

// Gives the family of the font in the file, or the fallback when Qt cannot load the file or finds
// no family in it.
QString AddFont(const char* path, const QString& fallback) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        return fallback;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.first();
}

} // namespace

void ArtFonts::Load() {
    numbersFamily =
        AddFont("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "Liberation Sans");
    AddFont("/usr/share/wine/fonts/tahoma.ttf", "Tahoma");
    tahomaFamily = AddFont("/usr/share/wine/fonts/tahomabd.ttf", "Tahoma");
}

QFont ArtFonts::Numbers(int pixelSize) {
    QFont font(numbersFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont ArtFonts::Tahoma(int pixelSize, bool bold) {
    QFont font(tahomaFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
