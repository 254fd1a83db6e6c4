#include "tools/artgen/ArtFonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

QString numbersFamily = "Liberation Sans";
QString tahomaFamily = "Tahoma";

QString addFont(const char* path, const QString& fallback) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        return fallback;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.first();
}

} // namespace

void ArtFonts::load() {
    numbersFamily =
        addFont("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "Liberation Sans");
    addFont("/usr/share/wine/fonts/tahoma.ttf", "Tahoma");
    tahomaFamily = addFont("/usr/share/wine/fonts/tahomabd.ttf", "Tahoma");
}

QFont ArtFonts::numbers(int pixelSize) {
    QFont font(numbersFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont ArtFonts::tahoma(int pixelSize, bool bold) {
    QFont font(tahomaFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
