#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/win32/GdiObject.h"
#include "platform/ui/ArgbPixels.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/win32/FontCache.h"

#include <cstdint>
#include <string>
#include <windows.h>

// windows.h names DrawTextA or DrawTextW DrawText; here DrawText is the surface's own.
#undef DrawText

enum class THorizontal { Left, Right, Center };
enum class TVertical { Top, Center, Bottom };

// An opaque picture that both the program's own loops and GDI draw on: a 32-bit top-down DIB section
// selected into a memory device context, rows without padding. A pixel in memory is blue, green, red
// and a fourth byte, so Row() gives 0x..RRGGBB values. GDI leaves the fourth byte of the pixels it
// touches undefined; the surface is opaque RGB, and whoever reads Row() masks that byte away
// (& 0x00FFFFFF). The surface's own Fill and Blend write it as 0.
class TDibSurface {
public:
    TDibSurface();
    ~TDibSurface();
    TDibSurface(const TDibSurface&) = delete;
    TDibSurface& operator=(const TDibSurface&) = delete;

    // A new size gives new pixels, all black; the same size keeps them. A width or height below 1 leaves
    // the surface empty. Throws EOutOfMemory when GDI makes no bitmap.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Row y (0 to Height() - 1) of Width() pixels, current with what GDI has drawn.
    std::uint32_t* Row(int y);
    const std::uint32_t* Row(int y) const;
    // The memory device context with the surface's bitmap selected, for GDI to draw on or copy from.
    HDC Dc() const { return dc_; }

    // Parts outside the surface are left out.
    void Fill(const TRect& area, TColor color);
    // Composes the premultiplied pixels, their top left corner at (x, y), over the surface (source
    // over), within clip and the surface.
    void Blend(const TArgbPixels& pixels, int x, int y, const TRect& clip);
    // One line of text in font's colour without a background, placed in area as the alignments say and
    // cut at area's edges and at clip. Throws Exception when GDI makes no font.
    void DrawText(const std::string& utf8, const TRect& area, const TFont& font, THorizontal horizontal,
                  TVertical vertical, const TRect& clip);

private:
    TRect Bounds() const { return {0, 0, width_, height_}; }
    // Row y without waiting for GDI.
    std::uint32_t* Pixels(int y) const;

    HDC dc_;
    HGDIOBJ originalBitmap_;
    HGDIOBJ originalFont_;
    TGdiObject<HBITMAP> bitmap_;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TFontCache fonts_;
};
