#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/win32/GdiObject.h"

#include <windows.h>

// A GDI font of the TFont's family and weight at a character height in pixels (the internal leading
// not counted, as Qt's pixel size), with the quality given; an empty holder when GDI makes none. The
// colour plays no part: it belongs to the device context.
TGdiObject<HFONT> MakeGdiFont(const TFont& font, int height, DWORD quality);
