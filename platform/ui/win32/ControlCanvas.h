#pragma once

#include "platform/ui/ControlCanvas.h"

class TDibSurface;

// A control's canvas over the form's surface on Windows: the control's corner lies at origin on the
// surface, and nothing reaches beyond clip (surface coordinates).
class TWin32ControlCanvas : public TControlCanvas {
public:
    TWin32ControlCanvas(TDibSurface& surface, TPoint origin, const TRect& clip)
        : surface_(surface), origin_(origin), clip_(clip) {}

    void DrawPicture(const TArgbPixels& picture, TPoint at) override;
    void FillRect(const TRect& area, TColor color) override;
    void DrawText(const std::string& text, const TRect& area, const TFont& font, TAlignment alignment,
                  TTextLayout layout) override;

private:
    TDibSurface& surface_;
    TPoint origin_;
    TRect clip_;
};
