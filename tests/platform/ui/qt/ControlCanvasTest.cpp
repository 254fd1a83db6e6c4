// A label draws its caption exactly as Qt's own text drawing does, whether its glyphs come from the
// label's cache or from a full text layout.
#include "platform/ui/qt/ControlCanvas.h"
#include "platform/graphics/qt/QtFont.h"
#include "platform/ui/FontFamily.h"
#include "platform/ui/Label.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

namespace {

// The label's bounds and the size of both images, so Qt draws into exactly the rectangle the label
// paints in, and any shift in placement shows as differing pixels.
constexpr int LabelWidth = 90;
constexpr int LabelHeight = 19;

// Maps the label's alignment and layout onto drawText flags; taCenter with tlBottom, for example,
// gives TextSingleLine | AlignHCenter | AlignBottom, and any other value falls back to left and
// top.
int Flags(TAlignment alignment, TTextLayout layout) {
    int flags = Qt::TextSingleLine;
    flags |= alignment == TAlignment::taCenter         ? Qt::AlignHCenter
             : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    flags |= layout == TTextLayout::tlCenter   ? Qt::AlignVCenter
             : layout == TTextLayout::tlBottom ? Qt::AlignBottom
                                               : Qt::AlignTop;
    return flags;
}

// Qt's drawText leaves the background alone, so equal images also prove that the transparent label
// paints nothing but its glyphs over this fill.
QImage Blank() {
    QImage image(LabelWidth, LabelHeight, QImage::Format_RGB32);
    image.fill(qRgb(240, 120, 30));
    return image;
}

QImage DrawnByQt(const TFont& font, const std::string& caption, int flags) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setFont(ToQFont(font));
    painter.setPen(ToQColor(font.Color));
    painter.drawText(QRect(0, 0, LabelWidth, LabelHeight), flags, QString::fromStdString(caption));
    return image;
}

// Each call sets the caption and then paints it onto a fresh Blank image, so nothing from an
// earlier caption is left in the result.
QImage DrawnByLabel(TLabel& label, const std::string& caption) {
    label.SetCaption(caption);
    QImage image = Blank();
    QPainter painter(&image);
    // One set of caches for every label, as a window keeps one for all its labels.
    static TGlyphCaches glyphs;
    // The canvas draws through the same painter, and so onto the image, using the shared caches.
    TQtControlCanvas canvas(painter, glyphs);
    label.Paint(canvas);
    return image;
}

TEST(LabelTest, DrawsEveryCaptionAsQtDrawsIt) {
    // Wine's Tahoma, which the window uses, kerns pairs such as "7." and "4.".
    EnsureFontFamily("Tahoma", {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"});
    // The first caption comes again at the end, so it is drawn once more after the caches have
    // been filled by every other caption; the empty caption must leave the image as blank as Qt
    // does.
    const char* captions[] = {
        "00:00:00.000", "12:34:56.789", "01.03.05,250",    "7", "-1/2 3",      "23:59:59.999", "14:47:07.747",
        "4.7/7.4 11",   "Start 12:00",  "Usuń zaznaczone", "",  "00:00:00.000"};
    for (const char* family : {"Tahoma", "DejaVu Sans", "Liberation Serif"})
        for (const int height : {11, 13})
            for (const bool bold : {false, true}) {
                TFont font;
                font.Name = family;
                font.Height = height;
                font.Bold = bold;
                font.Color = RGBColor(255, 255, 255);
                // One label, with no owner, serves every alignment, layout and caption of a font,
                // so state kept from one drawing is carried into the next.
                TLabel label(nullptr);
                label.SetBounds(0, 0, LabelWidth, LabelHeight);
                label.SetTransparent(true);
                label.SetFont(font);
                for (const TAlignment alignment :
                     {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify})
                    for (const TTextLayout layout :
                         {TTextLayout::tlTop, TTextLayout::tlCenter, TTextLayout::tlBottom}) {
                        label.SetAlignment(alignment);
                        label.SetLayout(layout);
                        for (const char* caption : captions) {
                            // The trace names the family, height, weight and caption; alignment
                            // and layout are left out of it.
                            SCOPED_TRACE(std::string(family) + " " + std::to_string(height) +
                                         (bold ? " bold: " : ": ") + caption);
                            EXPECT_EQ(DrawnByLabel(label, caption),
                                      DrawnByQt(font, caption, Flags(alignment, layout)));
                        }
                    }
            }
}

} // namespace
