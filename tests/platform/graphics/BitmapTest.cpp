/*
 * Tests of TBitmap and its canvas. They cover how font points become pixels, how resizing keeps
 * the old pixels, and the red-green-blue, four-byte-aligned row layout of the pixel snapshots.
 * They also cover that a snapshot is frozen at the moment it is taken, how text cells are sized
 * and filled, that Rectangle's right and bottom edges are exclusive, and that drawing is clipped.
 * Most drawing tests paint a background, draw, then use ChangedPixels to find the bounding box of
 * every pixel that differs from it.
 */
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Colours are 0x00BBGGRR values with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Blue = 0xFF0000;

std::uint32_t PixelAt(TBitmap& bitmap, int x, int y) {
    return bitmap.Pixels()->Pixel(x, y);
}

struct Box {
    // The bounds start inverted so that the first differing pixel sets all four of them; right
    // stays -1 until some pixel is found.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < 0; }
};

// The pixels that differ from the background colour.
Box ChangedPixels(TBitmap& bitmap, std::uint32_t background) {
    // Every pixel is scanned, so the result covers all differing pixels, even ones far apart.
    Box box;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (PixelAt(bitmap, x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

void Fill(TBitmap& bitmap, std::uint32_t color) {
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = color;
    canvas.FillRect(0, 0, bitmap.Width(), bitmap.Height());
}

struct FontSizeCase {
    int points;
    int pixelsPerInch;
    int pixels;
};

// Pixels are points times pixels-per-inch over 72, rounded to nearest: 12 at 96 is 16, 8 at 96 is
// 10.67 and becomes 11, 10 at 96 is 13.33 and becomes 13.
TEST(CanvasFont, PointsBecomePixelsAtTheScreensResolutionRounded) {
    for (const FontSizeCase& c :
         {FontSizeCase{12, 96, 16}, FontSizeCase{12, 120, 20}, FontSizeCase{12, 144, 24},
          FontSizeCase{8, 96, 11}, FontSizeCase{9, 96, 12}, FontSizeCase{10, 96, 13}}) {
        TCanvasFont font;
        font.Size = c.points;
        font.PixelsPerInch = c.pixelsPerInch;
        EXPECT_EQ(font.PixelSize(), c.pixels) << c.points << " pt at " << c.pixelsPerInch;
    }
}

TEST(CanvasFont, AHeightInPixelsTakesThePlaceOfThePointSize) {
    TCanvasFont font;
    font.Size = 12;
    font.PixelsPerInch = 144;
    // A nonzero Height wins over Size; setting it back to 0 restores the point-based 12 times 144
    // over 72, which is 24.
    font.Height = 21;
    EXPECT_EQ(font.PixelSize(), 21);
    font.Height = 0;
    EXPECT_EQ(font.PixelSize(), 24);
}

TEST(BitmapSize, ResizingKeepsCommonPixelsAndMakesNewOnesWhite) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetWidth(10);
    // SetWidth records the width even though a zero height leaves no pixels to hold it.
    EXPECT_EQ(bitmap.Width(), 10) << "the width is kept while the height is 0";
    bitmap.SetHeight(6);
    Fill(bitmap, Red);
    bitmap.SetSize(12, 8);
    EXPECT_EQ(bitmap.Pixels()->Width(), 12);
    EXPECT_EQ(bitmap.Pixels()->Height(), 8);
    // The old area was 10 by 6, so (9,5) is its last pixel and stays red, while (10,5) and (9,6)
    // lie just outside it and are new white pixels.
    EXPECT_EQ(PixelAt(bitmap, 9, 5), Red);
    EXPECT_EQ(PixelAt(bitmap, 10, 5), White);
    EXPECT_EQ(PixelAt(bitmap, 9, 6), White);
}

TEST(BitmapSize, AnEmptyBitmapHasNoPixels) {
    TBitmap bitmap;
    bitmap.SetWidth(560);
    // A bitmap with either dimension zero hands out no pixel buffer; pixels exist only once both
    // are nonzero.
    EXPECT_EQ(bitmap.Pixels(), nullptr);
    bitmap.SetHeight(1);
    ASSERT_NE(bitmap.Pixels(), nullptr);
    bitmap.SetSize(0, 1);
    EXPECT_EQ(bitmap.Pixels(), nullptr);
}

// Rows are read with the layout the header promises: red, green and blue bytes, rows four-byte aligned.
TEST(BitmapPixels, RowsHoldRedGreenBlueBytesOnFourByteBoundaries) {
    TBitmap bitmap;
    bitmap.SetSize(5, 3);
    Fill(bitmap, White);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = 0x332211;
    canvas.FillRect(4, 2, 5, 3);
    const auto pixels = bitmap.Pixels();
    // Five pixels of 3 bytes make 15 bytes, rounded up to the four-byte boundary of 16.
    EXPECT_EQ(pixels->BytesPerLine(), 16);
    // Pixel 4 of row 2 starts 12 bytes in; 0x332211 has red 0x11, so red is the first byte stored.
    const std::uint8_t* last = pixels->Scanline(2) + 4 * 3;
    EXPECT_EQ(last[0], 0x11);
    EXPECT_EQ(last[1], 0x22);
    EXPECT_EQ(last[2], 0x33);
    // The first pixel of that row is still the white background, so only one pixel was changed.
    EXPECT_EQ(pixels->Scanline(2)[0], 0xFF);
}

TEST(BitmapPixels, PixelsHandedOutKeepWhatWasDrawnWhenTheyWereTaken) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    Fill(bitmap, Blue);
    // Each call to Pixels returns a snapshot; drawing afterwards alters the bitmap but leaves
    // snapshots already taken untouched.
    const auto before = bitmap.Pixels();
    Fill(bitmap, Red);
    const auto after = bitmap.Pixels();
    EXPECT_EQ(before->Pixel(5, 5), Blue);
    EXPECT_EQ(after->Pixel(5, 5), Red);
    bitmap.Canvas().Brush.Color = Black;
    bitmap.Canvas().FillRect(0, 0, 1, 1);
    EXPECT_EQ(after->Pixel(0, 0), Red) << "drawing after a second hand-out";
    EXPECT_EQ(PixelAt(bitmap, 0, 0), Black);
}

TEST(CanvasDrawing, TextHeightIsTheLineHeightWhateverTheText) {
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 12;
    canvas.Font.PixelsPerInch = 96;
    // TextHeight gives the line height of the font, so a digit, accented text with descenders and
    // the empty string all measure the same.
    const int height = canvas.TextHeight("1");
    EXPECT_EQ(canvas.TextHeight("Wyczyść gjpqy"), height);
    EXPECT_EQ(canvas.TextHeight(""), height);
    // A 16-pixel em square with the ascent and descent of Arial.
    EXPECT_GE(height, 17);
    EXPECT_LE(height, 20);
    canvas.Font.Size = 24;
    EXPECT_GT(canvas.TextHeight("1"), height);
}

// The background is red and the text black, so any white pixel inside the changed box would mean
// the brush painted a cell behind the glyphs.
TEST(CanvasDrawing, ClearBrushDrawsOnlyTheGlyphsInsideTheTextCell) {
    TBitmap bitmap;
    bitmap.SetSize(200, 60);
    Fill(bitmap, Red);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 12;
    canvas.Font.Color = Black;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(20, 10, "Akcja");

    const Box changed = ChangedPixels(bitmap, Red);
    ASSERT_FALSE(changed.Empty());
    EXPECT_GE(changed.left, 20);
    EXPECT_LE(changed.left, 22) << "the text starts at its x";
    EXPECT_GE(changed.top, 10);
    // The bottom and right of the inked area must lie strictly inside the text cell that
    // TextHeight and TextWidth measure.
    EXPECT_LT(changed.bottom, 10 + canvas.TextHeight("Akcja"));
    EXPECT_LT(changed.right, 20 + canvas.TextWidth("Akcja"));
    for (int y = changed.top; y <= changed.bottom; ++y)
        for (int x = changed.left; x <= changed.right; ++x)
            ASSERT_NE(PixelAt(bitmap, x, y), White) << "a background was drawn at " << x << ", " << y;
}

TEST(CanvasDrawing, SolidBrushFillsTheTextCell) {
    TBitmap bitmap;
    bitmap.SetSize(200, 60);
    Fill(bitmap, Red);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Color = Black;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = White;
    // With a solid white brush the whole cell is painted, so the changed box equals the cell
    // exactly, from (20,10) to one less than its width and height.
    canvas.TextOut(20, 10, "Akcja");
    EXPECT_EQ(PixelAt(bitmap, 20, 10), White);
    EXPECT_EQ(PixelAt(bitmap, 19, 10), Red);
    const Box changed = ChangedPixels(bitmap, Red);
    EXPECT_EQ(changed.left, 20);
    EXPECT_EQ(changed.top, 10);
    EXPECT_EQ(changed.right, 20 + canvas.TextWidth("Akcja") - 1);
    EXPECT_EQ(changed.bottom, 10 + canvas.TextHeight("Akcja") - 1);
}

TEST(CanvasDrawing, RectangleCoversLeftTopUpToButNotIncludingRightBottom) {
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    Fill(bitmap, White);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = Red;
    canvas.Pen.Color = Blue;
    // The right and bottom edges are exclusive, so (10,12) gives a last pixel at (9,11). The pen
    // draws the border in blue at both corners and the brush fills the inside in red.
    canvas.Rectangle(2, 3, 10, 12);
    const Box changed = ChangedPixels(bitmap, White);
    EXPECT_EQ(changed.left, 2);
    EXPECT_EQ(changed.top, 3);
    EXPECT_EQ(changed.right, 9);
    EXPECT_EQ(changed.bottom, 11);
    EXPECT_EQ(PixelAt(bitmap, 2, 3), Blue);
    EXPECT_EQ(PixelAt(bitmap, 9, 11), Blue);
    EXPECT_EQ(PixelAt(bitmap, 5, 7), Red);
}

TEST(CanvasDrawing, DrawingBeyondTheEdgesIsClipped) {
    TBitmap bitmap;
    bitmap.SetSize(100, 30);
    Fill(bitmap, White);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 12;
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Fifty W characters starting at x 60 run past the 100-pixel width. The text at -500 lies
    // wholly outside, so it must change nothing and must not grow the bitmap.
    canvas.TextOut(60, 5, std::string(50, 'W'));
    canvas.TextOut(-500, -500, "far away");
    EXPECT_EQ(bitmap.Width(), 100);
    EXPECT_EQ(bitmap.Height(), 30);
    const Box changed = ChangedPixels(bitmap, White);
    EXPECT_EQ(changed.right, 99) << "the text runs to the right edge";
    EXPECT_GE(changed.left, 60);
}

} // namespace
