/*
 * Reads the user's decimal separator from the regional settings, with "." when it cannot be read.
 */
#include "platform/sys/DecimalSeparator.h"

#include "platform/core/win32/WideText.h"

#include <windows.h>

std::string SystemDecimalSeparator() {
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // The returned length counts the terminating null, so 1 means an empty separator; for "," it
    // is 2, and one unit is kept.
    if (length <= 1)
        return ".";
    return Utf8FromWide(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}
