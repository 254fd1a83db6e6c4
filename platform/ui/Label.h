#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlCanvas.h"

#include <string>

// A text drawn on the form's surface, over an opaque background of its own colour or, when
// transparent, over whatever lies beneath. Its size is fixed; the text is cut off at its edges.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    void SetFontColor(TColor color);

    void Paint(TControlCanvas& canvas) override;
    std::string ClassName() const override { return "TLabel"; }

private:
    std::string caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
    bool transparent_ = false;
    TColor color_ = RGBColor(240, 240, 240);
    TFont font_;
};
