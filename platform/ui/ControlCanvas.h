#pragma once

#include "platform/graphics/Colors.h"
#include "platform/ui/ArgbPixels.h"
#include "platform/ui/Geometry.h"

#include <string>

struct TFont;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// What the form composes its surface on, and what a graphic control draws on: coordinates are
// relative to the placement's origin, and nothing reaches beyond its clip. Each system's backend
// provides one over its surface.
class TControlCanvas {
public:
    virtual ~TControlCanvas() = default;

    // Where (0, 0) lies on the surface, and the rectangle (surface coordinates) that nothing drawn
    // from now on reaches beyond.
    virtual void SetPlacement(TPoint origin, const TRect& clip) = 0;

    // Blends the picture over what lies beneath, its top-left corner at the point.
    virtual void DrawPicture(const TArgbPixels& picture, TPoint at) = 0;
    virtual void FillRect(const TRect& area, TColor color) = 0;
    // One line of text (UTF-8) in the font and its colour over what lies beneath, placed in the area
    // as the alignment and layout say and cut off at its edges.
    virtual void DrawText(const std::string& text, const TRect& area, const TFont& font, TAlignment alignment,
                          TTextLayout layout) = 0;
};
