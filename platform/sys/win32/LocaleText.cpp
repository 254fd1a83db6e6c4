#include "platform/sys/LocaleText.h"

#include <windows.h>

namespace {

// The UTF-16 form of a UTF-8 text, or nothing where the bytes are not UTF-8.
bool ToWide(const std::string& utf8, std::wstring& wide) {
    if (utf8.empty())
        return true;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length == 0)
        return false;
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return true;
}

} // namespace

bool SameTextLocale(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    // Bytes that are not UTF-8 would all decode to the replacement character and so compare equal;
    // such names keep every byte apart but ASCII letters.
    std::wstring wideA;
    std::wstring wideB;
    if (!ToWide(a, wideA) || !ToWide(b, wideB))
        return SameTextPlain(a, b);
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()),
                          wideB.data(), static_cast<int>(wideB.size())) == CSTR_EQUAL;
}
