/*
 * Keeps a label's text, alignment, layout, colours and font; each setter stores its value and
 * invalidates the control so that the next compose repaints it.
 */
#include "platform/ui/Label.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const std::string& caption) {
    // An unchanged caption costs no repaint.
    if (caption == caption_)
        return;
    caption_ = caption;
    Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    Invalidate();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    Invalidate();
}

void TLabel::SetFontColor(TColor color) {
    if (color == font_.Color)
        return;
    font_.Color = color;
    Invalidate();
}

void TLabel::Paint(TControlCanvas& canvas) {
    const TRect area{0, 0, Width(), Height()};
    // A transparent label skips the fill, so what was composed beneath shows around the text.
    if (!transparent_)
        canvas.FillRect(area, color_);
    canvas.DrawText(caption_, area, font_, alignment_, layout_);
}
