#include "Label.h"

#include <QPainter>

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const std::string& caption) {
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

void TLabel::Paint(QPainter& painter) {
    const QRect area(0, 0, Width(), Height());
    if (!transparent_)
        painter.fillRect(area, ToQColor(color_));
    int flags = Qt::TextSingleLine;
    flags |= alignment_ == TAlignment::taCenter         ? Qt::AlignHCenter
             : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    flags |= layout_ == TTextLayout::tlCenter   ? Qt::AlignVCenter
             : layout_ == TTextLayout::tlBottom ? Qt::AlignBottom
                                                : Qt::AlignTop;
    painter.setFont(font_.ToQFont());
    painter.setPen(ToQColor(font_.Color));
    painter.drawText(area, flags, QString::fromStdString(caption_));
}
