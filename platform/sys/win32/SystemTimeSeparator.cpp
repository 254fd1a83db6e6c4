#include "platform/sys/TimeSeparator.h"

#include "platform/core/win32/WideText.h"

#include <windows.h>

// The user's regional setting for the time separator. Windows keeps it as a text of up to three
// characters; the clock puts only its first character between the fields.
std::optional<std::string> SystemTimeSeparator() {
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8);
    if (length <= 0)
        return std::nullopt;
    std::size_t first = length > 1 ? 1 : 0;
    // A character beyond the Basic Multilingual Plane is two UTF-16 units.
    if (first == 1 && IS_HIGH_SURROGATE(separator[0]) && IS_LOW_SURROGATE(separator[1]))
        first = 2;
    return Utf8FromWide(std::wstring_view(separator, first));
}
