#include "TikmerKod/export/PictureExport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"

#include <array>

namespace {

constexpr int FirstBandHeight = 12;
constexpr int RowGap = 8;
constexpr std::array<int, 3> ColumnLefts = {12, 90, 220};
constexpr int JpegQuality = 92;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;

void SetUpCanvas(TBitmap& bitmap) {
    bitmap.SetWidth(LapPictureWidth);
    bitmap.Canvas().Font.Name = "Arial";
    bitmap.Canvas().Font.Size = 12;
}

// Each row adds its text height and the gap; the first row's sum is doubled, which leaves room for
// the header above the rows and a margin below them.
int PictureHeight(const LapTable& table, const TCanvas& canvas) {
    int height = FirstBandHeight;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        height += canvas.TextHeight(table.Rows[i].Caption) + RowGap;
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
    canvas.Brush.Color = White;
    canvas.Pen.Color = White;
    canvas.Rectangle(0, 0, LapPictureWidth, height);

    canvas.Font.Color = Black;
    canvas.Brush.Style = TBrushStyle::bsClear;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const LapRow& row = table.Rows[i];
        if (i == 0)
            DrawLine(canvas, 0, ColumnCaption(table, 0), ColumnCaption(table, 1), ColumnCaption(table, 2));
        // Each row is placed by its own text height only, as the height above counts them.
        const int y = (canvas.TextHeight(row.Caption) + RowGap) * static_cast<int>(i + 1);
        DrawLine(canvas, y, row.Caption, SubItem(row, 0), SubItem(row, 1));
    }
}

} // namespace

int LapPictureHeight(const LapTable& table) {
    TBitmap bitmap;
    SetUpCanvas(bitmap);
    return PictureHeight(table, bitmap.Canvas());
}

void DrawLapPicture(const LapTable& table, TBitmap& bitmap) {
    SetUpCanvas(bitmap);
    Draw(table, bitmap, PictureHeight(table, bitmap.Canvas()));
}

void SaveLapPicture(const LapTable& table, const std::string& fileName) {
    TJPEGImage jpeg;
    {
        TBitmap bitmap;
        SetUpCanvas(bitmap);
        const int height = PictureHeight(table, bitmap.Canvas());
        // A list too long for one JPEG fails here, before a picture of that size is drawn.
        TJPEGImage::CheckDimensions(LapPictureWidth, height);
        Draw(table, bitmap, height);
        jpeg.Assign(bitmap);
    }
    jpeg.SetCompressionQuality(JpegQuality);
    jpeg.SaveToFile(fileName);
}
