#include "platform/sys/DecimalSeparator.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

std::string ReadFromEnvironment() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    std::string separator = radix != nullptr && *radix != '\0' ? radix : ".";
    freelocale(locale);
    return separator;
}

} // namespace

std::string DecimalSeparator() {
    if (Override())
        return *Override();
    static const std::string fromEnvironment = ReadFromEnvironment();
    return fromEnvironment;
}

void SetDecimalSeparatorForTesting(const std::string& separator) {
    Override() = separator;
}
