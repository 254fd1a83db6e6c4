#include "TikmerKod/export/PictureExport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"

#include <algorithm>
#include <array>

namespace {

constexpr int FirstBandHeight = 12;
constexpr int RowGap = 8;
constexpr std::array<int, 3> ColumnLefts = {12, 90, 220};
constexpr int ColumnGap = 8;
constexpr int JpegQuality = 92;
constexpr int FontPoints = 12;
constexpr int BasePixelsPerInch = 96;
// The widest texts of the columns that have a column to their right: a row number of five digits and
// a time (all digits of the font are equally wide).
constexpr std::array<const char*, 2> WidestTexts = {"00000", "00:00:00.000"};

// Whether the widest text of each column ends at least the gap before the next column begins.
bool ColumnsClear(const TCanvas& canvas, const LapTable& table) {
    for (std::size_t column = 0; column < WidestTexts.size(); ++column) {
        const int widest =
            std::max(canvas.TextWidth(WidestTexts[column]), canvas.TextWidth(ColumnCaption(table, column)));
        if (ColumnLefts[column] + widest + ColumnGap > ColumnLefts[column + 1])
            return false;
    }
    return true;
}

// Arial at 12 points at the screen's resolution. The columns do not move, so above 96 pixels per inch
// the size grows only as far as the widest texts stay clear of the next column; it never falls below
// its size at 96.
void SetUpCanvas(TBitmap& bitmap, const LapTable& table) {
    bitmap.SetWidth(LapPictureWidth);
    TCanvasFont& font = bitmap.Canvas().Font;
    font.Name = "Arial";
    font.Size = FontPoints;
    font.Height = 0;
    TCanvasFont base = font;
    base.PixelsPerInch = BasePixelsPerInch;
    const int smallest = base.PixelSize();
    for (int size = font.PixelSize(); size > smallest; --size) {
        font.Height = size;
        if (ColumnsClear(bitmap.Canvas(), table))
            return;
    }
    if (font.Height != 0)
        font.Height = smallest;
}

// Each row adds its text height and the gap; the first row's sum is doubled, which leaves room for
// the header above the rows and a margin below them.
int PictureHeight(const LapTable& table, const TCanvas& canvas) {
    int height = FirstBandHeight;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        height += canvas.TextHeight(table.Rows[i].number) + RowGap;
        if (i == 0)
            height *= 2;
    }
    return height;
}

void DrawLine(TCanvas& canvas, int y, const std::string& first, const std::string& second,
              const std::string& third) {
    canvas.TextOut(ColumnLefts[0], y, first);
    canvas.TextOut(ColumnLefts[1], y, second);
    canvas.TextOut(ColumnLefts[2], y, third);
}

void Draw(const LapTable& table, TBitmap& bitmap, int height) {
    bitmap.SetHeight(height);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clWhite;
    canvas.Rectangle(0, 0, LapPictureWidth, height);

    canvas.Font.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::bsClear;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const TLapRow& row = table.Rows[i];
        if (i == 0)
            DrawLine(canvas, 0, ColumnCaption(table, 0), ColumnCaption(table, 1), ColumnCaption(table, 2));
        // Each row is placed by its own text height only, as the height above counts them.
        const int y = (canvas.TextHeight(row.number) + RowGap) * static_cast<int>(i + 1);
        DrawLine(canvas, y, row.number, row.time, row.action);
    }
}

} // namespace

int LapPictureHeight(const LapTable& table) {
    TBitmap bitmap;
    SetUpCanvas(bitmap, table);
    return PictureHeight(table, bitmap.Canvas());
}

void DrawLapPicture(const LapTable& table, TBitmap& bitmap) {
    SetUpCanvas(bitmap, table);
    Draw(table, bitmap, PictureHeight(table, bitmap.Canvas()));
}

void SaveLapPicture(const LapTable& table, const std::string& fileName) {
    TJPEGImage jpeg;
    {
        TBitmap bitmap;
        SetUpCanvas(bitmap, table);
        const int height = PictureHeight(table, bitmap.Canvas());
        // A list too long for one JPEG fails here, before a picture of that size is drawn.
        TJPEGImage::CheckDimensions(LapPictureWidth, height);
        Draw(table, bitmap, height);
        jpeg.Assign(bitmap);
    }
    jpeg.SetCompressionQuality(JpegQuality);
    jpeg.SaveToFile(fileName);
}
