#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/win32/GdiFont.h"

#include <string>
#include <vector>
#include <windows.h>

// The GDI fonts of the few TFont values a window draws with, made once each. The colour plays no part:
// it belongs to the device context. The cache keeps the fonts used last; a font it lets go must not be
// selected into a device context any more, so callers select a font only while they draw.
class TFontCache {
public:
    // The font of that family, character height in pixels (at least 1) and weight. Throws Exception
    // when GDI makes no font.
    HFONT Get(const TFont& font);

    static constexpr std::size_t Capacity = 8;

private:
    struct Entry {
        std::string Name;
        int Height = 0;
        bool Bold = false;
        TGdiObject<HFONT> Font;
    };
    // The most recently used first.
    std::vector<Entry> entries_;
};
