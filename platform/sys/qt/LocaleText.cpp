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

char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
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

bool SameTextPlain(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}
