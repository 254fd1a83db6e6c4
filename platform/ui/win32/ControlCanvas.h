/*
 * Keeps the origin and clip that SetPlacement sets, and every later draw call uses them.
 */
#pragma once

#include "platform/ui/ControlCanvas.h"

class TDibSurface;

// A canvas over a form's surface on Windows.
class TWin32ControlCanvas : public TControlCanvas {
public:
    explicit TWin32ControlCanvas(TDibSurface& surface) : surface_(surface) {}

    void SetPlacement(TPoint origin, const TRect& clip) override {
        origin_ = origin;
        clip_ = clip;
    }
    void DrawPicture(const TArgbPixels& picture, TPoint at) override;
    void FillRect(const TRect& area, TColor color) override;
    void DrawText(const std::string& text, const TRect& area, const TFont& font, TAlignment alignment,
                  TTextLayout layout) override;

private:
    // Only a reference is kept, so the surface must outlive the canvas.
    TDibSurface& surface_;
    TPoint origin_;
    TRect clip_;
};
