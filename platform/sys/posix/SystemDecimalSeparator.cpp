/*
 * Reads the radix character of the user's LC_NUMERIC locale through a separate locale object, so
 * the process locale is left untouched; it falls back to "." on any failure.
 */
#include "platform/sys/DecimalSeparator.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

std::string SystemDecimalSeparator() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // The text is copied into a std::string before freelocale, since the pointer nl_langinfo_l
    // returns belongs to that locale.
    std::string separator = radix != nullptr && *radix != '\0' ? radix : ".";
    freelocale(locale);
    return separator;
}
