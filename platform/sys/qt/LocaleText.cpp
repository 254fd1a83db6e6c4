#include "platform/sys/LocaleText.h"

#include <QByteArrayView>
#include <QCollator>
#include <QLocale>
#include <QString>

namespace {

QCollator& UserCollator() {
    static QCollator collator = [] {
        QCollator made{QLocale::system()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(false);
        made.setIgnorePunctuation(false);
        return made;
    }();
    return collator;
}

} // namespace

bool SameTextLocale(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    // Bytes that are not UTF-8 would all decode to the replacement character and so compare equal;
    // such names keep every byte apart but ASCII letters.
    if (!QByteArrayView(a).isValidUtf8() || !QByteArrayView(b).isValidUtf8())
        return SameTextPlain(a, b);
    return UserCollator().compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                                  QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()))) == 0;
}
