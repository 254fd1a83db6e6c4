/*
 * Finds a font family on the screen's device context. If it is missing, adds the given files for
 * this process alone and looks again.
 */
#include "platform/ui/FontFamily.h"

#include "platform/core/win32/WideText.h"

#include <windows.h>

namespace {

int CALLBACK FamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning 0 ends the enumeration at the first match.
    return 0;
}

bool HasFamily(const std::wstring& family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // A longer name is cut to fit LF_FACESIZE, terminator included.
    lstrcpynW(wanted.lfFaceName, family.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, FamilyFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

// The files are added for this process alone.
bool EnsureFontFamily(const std::string& family, const std::initializer_list<std::string>& files) {
    const std::wstring name = WideFromUtf8(family);
    if (HasFamily(name))
        return true;
    for (const std::string& file : files)
        AddFontResourceExW(WideFromUtf8(file).c_str(), FR_PRIVATE, nullptr);
    return HasFamily(name);
}
