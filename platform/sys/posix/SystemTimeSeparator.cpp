/*
 * Takes the time format (T_FMT) of the user's LC_TIME locale through a separate locale object and
 * passes it to TimeSeparatorOfFormat. It returns nothing where the locale cannot be made.
 */
#include "platform/sys/TimeSeparator.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

std::optional<std::string> SystemTimeSeparator() {
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return std::nullopt;
    const char* format = nl_langinfo_l(T_FMT, locale);
    std::optional<std::string> separator;
    if (format != nullptr)
        separator = TimeSeparatorOfFormat(format);
    freelocale(locale);
    return separator;
}
