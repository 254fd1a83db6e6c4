#include "platform/sys/TimeSeparator.h"

#include "platform/core/win32/WideText.h"

#include <windows.h>

// The user's regional setting for the time separator; Windows keeps it as a text of its own.
std::optional<std::string> SystemTimeSeparator() {
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8);
    if (length <= 0)
        return std::nullopt;
    return Utf8FromWide(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}
