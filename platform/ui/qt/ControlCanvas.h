#pragma once

#include "platform/ui/ControlCanvas.h"

#include <QFont>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class QPainter;
class TGlyphCache;

// The glyph caches of a window's labels, one for each font (family, height, boldness) drawn with.
class TGlyphCaches {
public:
    TGlyphCaches();
    ~TGlyphCaches();

    TGlyphCache& For(const TFont& font);

private:
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<TGlyphCache>> caches_;
    // The clock's label asks for the same font at every frame; it is found without a look-up.
    TGlyphCache* lastCache_ = nullptr;
    std::tuple<std::string, int, bool> lastKey_;
};

// A canvas over the painter of a form's surface.
class TQtControlCanvas : public TControlCanvas {
public:
    TQtControlCanvas(QPainter& painter, TGlyphCaches& glyphs) : painter_(painter), glyphs_(glyphs) {}

    void SetPlacement(TPoint origin, const TRect& clip) override;
    void DrawPicture(const TArgbPixels& picture, TPoint at) override;
    void FillRect(const TRect& area, TColor color) override;
    void DrawText(const std::string& text, const TRect& area, const TFont& font, TAlignment alignment,
                  TTextLayout layout) override;

private:
    QPainter& painter_;
    TGlyphCaches& glyphs_;
};
