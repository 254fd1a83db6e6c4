#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/RgbPixels.h"

#include <memory>
#include <string>

// The pixels per inch that the user set for the primary screen (on X, Xft.dpi), or 96 where there is no
// screen to ask. Qt scales windows by a whole number and reports the resolution divided by it; this is
// the resolution before that division. On Windows the screen's own (LOGPIXELSY), which Windows gives
// as 96 to a program that does not declare itself aware of the resolution.
int ScreenPixelsPerInch();

class TCanvasFont {
public:
    std::string Name = "Tahoma";
    // In points; the pixel size follows from PixelsPerInch.
    int Size = 8;
    // When above 0, the height of the font's em square in pixels, in place of Size.
    int Height = 0;
    TColor Color = clBlack;
    int PixelsPerInch = ScreenPixelsPerInch();

    // The height of the font's em square in pixels: Height, or Size at PixelsPerInch rounded to the
    // nearest.
    int PixelSize() const;
    // The font the system makes: the family at PixelSize() (at least 1), of normal weight.
    TFont ToFont() const;
};

enum class TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TPen {
public:
    TColor Color = clBlack;
};

class TBitmap;
class TCanvasDevice;

// Draws onto the pixels of its bitmap. Everything drawn is clipped at the bitmap's edges. The system
// draws the text: Qt on Linux, where measuring and drawing text needs a QGuiApplication, whose font
// database finds the font; GDI on Windows.
class TCanvas {
public:
    TCanvasFont Font;
    TBrush Brush;
    TPen Pen;

    // The font's line height in pixels; it does not depend on the text.
    int TextHeight(const std::string& text) const;
    int TextWidth(const std::string& text) const;
    // Draws text (UTF-8) with the top-left corner of its cell at (x, y), on a cell filled with the
    // brush colour unless the brush is clear.
    void TextOut(int x, int y, const std::string& text);
    // Fills the pixels from (left, top) up to but not including (right, bottom) with the brush and
    // outlines them with a one-pixel line of the pen.
    void Rectangle(int left, int top, int right, int bottom);
    // Fills the same pixels with the brush, without an outline.
    void FillRect(int left, int top, int right, int bottom);

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap& bitmap);
    ~TCanvas();

    // Ends drawing, so that the bitmap's pixels hold everything drawn so far.
    void EndPainting();

    TBitmap& bitmap_;
    // The system's drawing state: fonts and, while drawing, the surface over the bitmap's pixels.
    std::unique_ptr<TCanvasDevice> device_;
};

// A 24-bit picture with a canvas; a new bitmap is 0 x 0. Changing the size keeps the pixels that
// lie in both the old and the new size; new pixels are white.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    TCanvas& Canvas() { return canvas_; }

    // The pixels as drawn so far; null while the bitmap is empty. They are shared, not copied: drawing
    // on the bitmap afterwards first takes a copy of its own, so the holder keeps what it was given.
    std::shared_ptr<const TRgbPixels> Pixels();

private:
    friend class TCanvas;

    // The pixels for the canvas to draw on, copied first while anyone else holds them; null while
    // the bitmap is empty.
    TRgbPixels* WritablePixels();

    int width_ = 0;
    int height_ = 0;
    // Null while either side is 0.
    std::shared_ptr<TRgbPixels> pixels_;
    TCanvas canvas_;
};
