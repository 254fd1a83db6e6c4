/*
 * Makes a font family available to Qt: files are added only when the database lacks the family,
 * and the database is then checked again.
 */
#include "platform/ui/FontFamily.h"

#include <QFontDatabase>
#include <QStringList>

bool EnsureFontFamily(const std::string& family, const std::initializer_list<std::string>& files) {
    const QString name = QString::fromStdString(family);
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return true;
    for (const std::string& file : files)
        QFontDatabase::addApplicationFont(QString::fromStdString(file));
    return QFontDatabase::families().contains(name, Qt::CaseInsensitive);
}
