/*
 * Adapts the form's drawing calls to a QPainter and keeps one glyph cache per font, so label text
 * can be drawn from cached glyphs. TGlyphCaches::For remembers the last font asked for and returns
 * its cache without a map look-up when the next request matches it. TQtControlCanvas::DrawText
 * asks that cache to draw first and falls back to QPainter's own text drawing with the cache's
 * font when the cache declines.
 */
#include "platform/ui/qt/ControlCanvas.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/qt/QtFont.h"
#include "platform/ui/qt/GlyphCache.h"
#include "platform/ui/qt/QtPictures.h"

#include <QPainter>

TGlyphCaches::TGlyphCaches() = default;
TGlyphCaches::~TGlyphCaches() = default;

TGlyphCache& TGlyphCaches::For(const TFont& font) {
    // Height and boldness are compared before the name, so a mismatch is usually found without a
    // string comparison; the pointer stays valid because no shown code erases a cache.
    if (lastCache_ != nullptr && std::get<1>(lastKey_) == font.Height && std::get<2>(lastKey_) == font.Bold &&
        std::get<0>(lastKey_) == font.Name)
        return *lastCache_;
    lastKey_ = {font.Name, font.Height, font.Bold};
    // operator[] inserts an empty pointer for a new key, so a cache is made only the first time a
    // font is used.
    std::unique_ptr<TGlyphCache>& cache = caches_[lastKey_];
    if (!cache)
        cache = std::make_unique<TGlyphCache>(ToQFont(font));
    lastCache_ = cache.get();
    return *cache;
}

void TQtControlCanvas::SetPlacement(TPoint origin, const TRect& clip) {
    // The transform is reset first so each placement's origin is absolute rather than added to the
    // previous one.
    painter_.resetTransform();
    painter_.setClipRect(QRect(clip.Left, clip.Top, clip.Width, clip.Height));
    painter_.translate(origin.X, origin.Y);
}

void TQtControlCanvas::DrawPicture(const TArgbPixels& picture, TPoint at) {
    if (picture.Empty())
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(QPoint(at.X, at.Y), QImageView(picture));
}

void TQtControlCanvas::FillRect(const TRect& area, TColor color) {
    painter_.fillRect(QRect(area.Left, area.Top, area.Width, area.Height), ToQColor(color));
}

void TQtControlCanvas::DrawText(const std::string& text, const TRect& area, const TFont& font,
                                TAlignment alignment, TTextLayout layout) {
    // For example taRightJustify with tlBottom gives TextSingleLine | AlignRight | AlignBottom;
    // any other value falls back to left and top.
    int flags = Qt::TextSingleLine;
    flags |= alignment == TAlignment::taCenter         ? Qt::AlignHCenter
             : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    flags |= layout == TTextLayout::tlCenter   ? Qt::AlignVCenter
             : layout == TTextLayout::tlBottom ? Qt::AlignBottom
                                               : Qt::AlignTop;
    TGlyphCache& glyphs = glyphs_.For(font);
    const QString line = QString::fromStdString(text);
    const QRect rect(area.Left, area.Top, area.Width, area.Height);
    painter_.setPen(ToQColor(font.Color));
    if (glyphs.Draw(painter_, rect, flags, line))
        return;
    painter_.setFont(glyphs.Font());
    painter_.drawText(rect, flags, line);
}
