#include "platform/graphics/win32/GdiFont.h"

#include "platform/core/win32/WideText.h"

// A negative height asks for the character height, without the internal leading.
TGdiObject<HFONT> MakeGdiFont(const TFont& font, int height, DWORD quality) {
    return TGdiObject<HFONT>(CreateFontW(-height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                         FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                                         DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.Name).c_str()));
}
