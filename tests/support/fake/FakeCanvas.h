#pragma once

#include "platform/ui/ArgbPixels.h"
#include "platform/ui/ControlCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

// A canvas over a surface of opaque 0xAARRGGBB pixels that draws as the systems' canvases do
// (pictures blended over what lies beneath, rectangles filled, nothing beyond the clip) and records
// each text it is asked to draw, with the area on the surface that the text may take.
class TFakeCanvas : public TControlCanvas {
public:
    struct TText {
        std::string Text;
        TRect Area;
        TRect Clip;
        TColor Color;
        TAlignment Alignment;
        TTextLayout Layout;
    };

    explicit TFakeCanvas(TArgbPixels& surface) : surface_(surface) {}

    void SetPlacement(TPoint origin, const TRect& clip) override;
    void DrawPicture(const TArgbPixels& picture, TPoint at) override;
    void FillRect(const TRect& area, TColor color) override;
    void DrawText(const std::string& text, const TRect& area, const TFont& font, TAlignment alignment,
                  TTextLayout layout) override;

    const std::vector<TText>& Texts() const { return texts_; }

private:
    TRect Visible(const TRect& area) const;

    TArgbPixels& surface_;
    TPoint origin_;
    TRect clip_;
    std::vector<TText> texts_;
};

// A colour value (0x00BBGGRR) as an opaque surface pixel.
std::uint32_t OpaquePixel(TColor color);
