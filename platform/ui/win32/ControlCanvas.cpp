/*
 * Forwards a control's drawing to the form's DIB surface. Each position is shifted by the
 * placement's origin, while the clip is used as it stands, in surface coordinates. For example,
 * origin (10, 20) puts a picture given at (3, 4) at (13, 24).
 */
#include "platform/ui/win32/ControlCanvas.h"

#include "platform/ui/win32/DibSurface.h"

void TWin32ControlCanvas::DrawPicture(const TArgbPixels& picture, TPoint at) {
    surface_.Blend(picture, origin_.X + at.X, origin_.Y + at.Y, clip_);
}

void TWin32ControlCanvas::FillRect(const TRect& area, TColor color) {
    // The surface also cuts the filled area at its own bounds.
    surface_.Fill(area.Translated(origin_.X, origin_.Y).Intersected(clip_), color);
}

void TWin32ControlCanvas::DrawText(const std::string& text, const TRect& area, const TFont& font,
                                   TAlignment alignment, TTextLayout layout) {
    // Any other alignment draws from the left and any other layout from the top.
    const THorizontal horizontal = alignment == TAlignment::taCenter         ? THorizontal::Center
                                   : alignment == TAlignment::taRightJustify ? THorizontal::Right
                                                                             : THorizontal::Left;
    const TVertical vertical = layout == TTextLayout::tlCenter   ? TVertical::Center
                               : layout == TTextLayout::tlBottom ? TVertical::Bottom
                                                                 : TVertical::Top;
    surface_.DrawText(text, area.Translated(origin_.X, origin_.Y), font, horizontal, vertical, clip_);
}
