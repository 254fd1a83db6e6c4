/*
 * Tests the lap picture export. DrawLapPicture draws a LapTable onto a TBitmap, SaveLapPicture
 * writes it as a JPEG, and LapPictureHeight predicts the height. Helpers measure the text height t
 * of 12-point Arial, turn pixels into grey levels, and box the dark pixels in a rectangle. They
 * also work out where the header and each row must sit, so tests can demand ink in each non-empty
 * cell's column band and nowhere else. With n rows the expected height is (t + 8) * n + t + 32,
 * and an empty table gives 12.
 */
#include "TikmerKod/export/PictureExport.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "tests/support/JpegReader.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

const std::vector<std::string> Columns = {"#", "Czas", "Akcja"};
// Each column's band runs from its left edge up to, but not including, its right edge, which is
// the next column's left edge.
constexpr int ColumnLefts[] = {12, 90, 220};
constexpr int ColumnRights[] = {90, 220, LapPictureWidth};
// A grey level below 128 counts as ink.
constexpr int Dark = 128;

// The text height t that every height formula below is built on.
int ArialTextHeight() {
    TBitmap bitmap;
    bitmap.Canvas().Font.Name = "Arial";
    bitmap.Canvas().Font.Size = 12;
    return bitmap.Canvas().TextHeight("1");
}

// Rows numbered 1 to count that share the same time and action; a count of 0 gives a table with
// only captions.
LapTable NumberedRows(int count) {
    LapTable table{Columns, {}};
    for (int i = 1; i <= count; ++i)
        table.Rows.push_back({std::to_string(i), "00:00:01.250", "Następny"});
    return table;
}

using LuminanceAt = std::function<int(int x, int y)>;

// The grey level of a pixel, weighted as Qt's qGray weighs it.
LuminanceAt GreyOf(const TRgbPixels& pixels) {
    // The lambda holds the pixels by reference, so they must outlive it; the callers keep them in
    // a local.
    return [&pixels](int x, int y) {
        const std::uint8_t* p = pixels.Scanline(y) + x * 3;
        // Three bytes per pixel, and the weights add up to 32, so white stays 255 and black stays
        // 0.
        return (p[0] * 11 + p[1] * 16 + p[2] * 5) / 32;
    };
}

struct Box {
    // The box starts inverted, so the first dark pixel found sets all four bounds.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; // inclusive
    // Any dark pixel found has x at least 0, so a right bound below zero means none was found.
    bool Empty() const { return right < 0; }
};

// Scans the half-open rectangle from left to right and top to bottom, and returns the inclusive
// bounds of its dark pixels.
Box DarkPixels(const LuminanceAt& luminance, int left, int top, int right, int bottom) {
    Box box;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (luminance(x, y) < Dark) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The lines of the picture: the header at the top, then each row below it.
struct Line {
    int top;
    std::array<std::string, 3> texts;
};

// Row i, counted from 0, starts at (t + 8) * (i + 1). With t = 18 the rows start at 26, 52 and so
// on. An empty table gives no lines, not even the header.
std::vector<Line> ExpectedLines(const LapTable& table, int textHeight) {
    std::vector<Line> lines;
    if (table.Rows.empty())
        return lines;
    lines.push_back({0, {Columns[0], Columns[1], Columns[2]}});
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const TLapRow& row = table.Rows[i];
        lines.push_back({(textHeight + 8) * static_cast<int>(i + 1), {row.number, row.time, row.action}});
    }
    return lines;
}

// Dark text in each column band of each line where that text is not empty, and nowhere else.
void ExpectTextWhereItBelongs(const LuminanceAt& luminance, int height, const LapTable& table,
                              int textHeight) {
    const std::vector<Line> lines = ExpectedLines(table, textHeight);
    // Marks each pixel row that a line covers. Every line must end within the picture's height for
    // this indexing to stay in range.
    std::vector<bool> inLine(static_cast<std::size_t>(height), false);
    for (const Line& line : lines) {
        for (int y = line.top; y < line.top + textHeight; ++y)
            inLine[static_cast<std::size_t>(y)] = true;
        for (int column = 0; column < 3; ++column) {
            const Box box = DarkPixels(luminance, ColumnLefts[column], line.top, ColumnRights[column],
                                       line.top + textHeight);
            EXPECT_EQ(box.Empty(), line.texts[column].empty())
                << "line at " << line.top << ", column " << column << " (\"" << line.texts[column] << "\")";
        }
        // The right bound ColumnLefts[0] - 1 is exclusive, so this checks x 0 to 10 beside the
        // first column.
        EXPECT_TRUE(DarkPixels(luminance, 0, line.top, ColumnLefts[0] - 1, line.top + textHeight).Empty())
            << "left margin of the line at " << line.top;
    }
    for (int y = 0; y < height; ++y) {
        if (!inLine[static_cast<std::size_t>(y)]) {
            // ASSERT stops at the first inked gap row instead of reporting every row after it.
            ASSERT_TRUE(DarkPixels(luminance, 0, y, LapPictureWidth, y + 1).Empty())
                << "dark pixels between lines at y " << y;
        }
    }
}

// Drawing must set Arial at the same pixel size as a fresh 12-point Arial canvas, and one row
// gives (t + 8) + t + 32 = 2t + 40.
TEST(PictureExport, ArialTwelvePointsAtTheScreensResolution) {
    TBitmap bitmap;
    DrawLapPicture(NumberedRows(1), bitmap);
    TBitmap reference;
    reference.Canvas().Font.Name = "Arial";
    reference.Canvas().Font.Size = 12;
    EXPECT_EQ(bitmap.Canvas().Font.PixelSize(), reference.Canvas().Font.PixelSize());
    EXPECT_EQ(bitmap.Canvas().Font.Name, "Arial");
    EXPECT_EQ(bitmap.Height(), 2 * ArialTextHeight() + 40);
}

struct HeightCase {
    int rows;
    // A function of t, because the text height depends on how the machine renders the font.
    std::function<int(int t)> expected;
};

// With t = 18 and 2 rows, the expected height is 26 * 2 + 18 + 32 = 102.
TEST(PictureExport, HeightReadBackFromTheWrittenJpeg) {
    const int t = ArialTextHeight();
    const HeightCase cases[] = {
        {0, [](int) { return 12; }},
        {1, [](int t) { return 2 * t + 40; }},
        {2, [](int t) { return (t + 8) * 2 + t + 32; }},
        {7, [](int t) { return (t + 8) * 7 + t + 32; }},
    };
    TempFolder folder;
    for (const HeightCase& c : cases) {
        const std::string file = folder.File(std::to_string(c.rows) + ".jpg");
        SaveLapPicture(NumberedRows(c.rows), file);
        const DecodedJpeg jpeg = DecodeJpeg(ReadBytes(file));
        EXPECT_EQ(jpeg.width, 560) << c.rows << " rows";
        EXPECT_EQ(jpeg.height, c.expected(t)) << c.rows << " rows";
        EXPECT_EQ(LapPictureHeight(NumberedRows(c.rows)), c.expected(t)) << c.rows << " rows";
    }
}

TEST(PictureExport, EmptyListIsAWhitePictureWithoutText) {
    TempFolder folder;
    const std::string file = folder.File("empty.jpg");
    SaveLapPicture(LapTable{Columns, {}}, file);
    const DecodedJpeg jpeg = DecodeJpeg(ReadBytes(file));
    ASSERT_EQ(jpeg.height, 12);
    for (int y = 0; y < jpeg.height; ++y)
        for (int x = 0; x < jpeg.width; ++x)
            ASSERT_GE(jpeg.Luminance(x, y), 250) << x << ", " << y;
}

// The empty time on the second row and the empty action on the fourth tie each line to its place
// in the list. Drawing the rows in another order would put ink in a band that must stay blank.
const LapTable Laps{Columns,
                    {{"1", "00:00:01.250", "Następny"},
                     {"3", "", "Reset"},
                     {"2", "00:00:04.000", "Stop"},
                     {"4", "00:00:09.125", ""}}};

TEST(PictureExport, BlackTextOnWhiteInEachColumnsBandOfTheWrittenJpeg) {
    TempFolder folder;
    const std::string file = folder.File("laps.jpg");
    SaveLapPicture(Laps, file);
    const DecodedJpeg jpeg = DecodeJpeg(ReadBytes(file));
    const int t = ArialTextHeight();
    ASSERT_EQ(jpeg.height, (t + 8) * 4 + t + 32);
    EXPECT_TRUE(jpeg.baseline);
    EXPECT_FALSE(jpeg.progressive);
    EXPECT_EQ(jpeg.components, 3);
    // The luminance quantisation table must be the one for quality 92.
    EXPECT_EQ(jpeg.luminanceTable, QuantisationTablesForQuality(92)[0]);
    ExpectTextWhereItBelongs([&](int x, int y) { return jpeg.Luminance(x, y); }, jpeg.height, Laps, t);
    // The last row's text ends 32 pixels above the bottom, so three pixels from the bottom is
    // inside the white margin.
    EXPECT_GE(jpeg.Luminance(300, jpeg.height - 3), 250) << "white below the last row";
}

TEST(PictureExport, TextCellsStartAtTheirColumnAndLinePositions) {
    TBitmap bitmap;
    DrawLapPicture(Laps, bitmap);
    const auto pixels = bitmap.Pixels();
    const LuminanceAt luminance = GreyOf(*pixels);
    const int t = ArialTextHeight();
    ExpectTextWhereItBelongs(luminance, bitmap.Height(), Laps, t);
    for (const Line& line : ExpectedLines(Laps, t))
        for (int column = 0; column < 3; ++column) {
            if (line.texts[column].empty())
                continue;
            const Box box =
                DarkPixels(luminance, ColumnLefts[column], line.top, ColumnRights[column], line.top + t);
            // Ink must start within 2 pixels of the column's left edge and in the upper half of
            // the line.
            EXPECT_LE(box.left, ColumnLefts[column] + 2) << "line at " << line.top << ", column " << column;
            EXPECT_LE(box.top, line.top + t / 2) << "line at " << line.top << ", column " << column;
        }
}

TEST(PictureExport, LongTextIsClippedAtTheRightEdge) {
    TBitmap bitmap;
    // 120 W's are far wider than the action column.
    const LapTable table{Columns, {{"1", "00:00:01.000", std::string(120, 'W')}}};
    DrawLapPicture(table, bitmap);
    EXPECT_EQ(bitmap.Width(), 560);
    const int t = ArialTextHeight();
    const auto pixels = bitmap.Pixels();
    const LuminanceAt luminance = GreyOf(*pixels);
    int dark = 0;
    // Counts ink in the last pixel column, x 559, over the first row's band from t + 8 to 2t + 8.
    for (int y = t + 8; y < 2 * t + 8; ++y)
        dark += luminance(559, y) < Dark;
    EXPECT_GT(dark, 0) << "the text reaches the last column";
    EXPECT_EQ(bitmap.Height(), 2 * t + 40) << "nothing wraps";
}

// The widest texts that each column holds, in a table of their own for each column, so that every
// dark pixel of a picture belongs to that column.
LapTable OnlyColumn(std::size_t column) {
    const std::array<std::string, 3> texts = {"99999", "23:59:59.999", "Następny"};
    // Every caption is empty except the one for the chosen column.
    LapTable table{{"", "", ""}, {{"", "", ""}, {"", "", ""}}};
    table.ColumnCaptions[column] = Columns[column];
    for (TLapRow& row : table.Rows)
        (column == 0 ? row.number : column == 1 ? row.time : row.action) = texts[column];
    return table;
}

// 12 points at the screen's resolution, as long as the widest texts stay clear of the next column;
// the size never falls as the resolution rises, and at 96 pixels per inch it is 16 pixels.
TEST(PictureExport, TextGrowsWithTheResolutionAndStaysClearOfTheNextColumn) {
    struct Case {
        int pixelsPerInch;
        int twelvePoints; // in pixels
    };
    // Twelve points is pixelsPerInch / 6 pixels: 144 pixels per inch gives 24.
    const Case cases[] = {{72, 12}, {96, 16}, {120, 20}, {144, 24}, {168, 28}, {192, 32}, {288, 48}};
    int previousSize = 0;
    int previousHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelsPerInch << " pixels per inch");
        TBitmap picture;
        picture.Canvas().Font.PixelsPerInch = c.pixelsPerInch;
        DrawLapPicture(NumberedRows(2), picture);
        const int size = picture.Canvas().Font.PixelSize();
        const int height = picture.Canvas().TextHeight("1");
        EXPECT_EQ(picture.Height(), (height + 8) * 2 + height + 32);
        EXPECT_GE(size, previousSize);
        EXPECT_GE(height, previousHeight);
        EXPECT_LE(size, c.twelvePoints);
        // Up to 120 pixels per inch the columns fit the full 12 points. Above that the size may be
        // held back, but it stays larger than the 16 pixels used at 96.
        if (c.pixelsPerInch <= 120) {
            EXPECT_EQ(size, c.twelvePoints) << "the columns leave room for 12 points";
        } else {
            EXPECT_GT(size, 16) << "larger than at 96 pixels per inch";
        }
        if (c.pixelsPerInch == 96) {
            EXPECT_EQ(height, ArialTextHeight());
        }
        previousSize = size;
        previousHeight = height;

        // Only the first two columns are checked, because the last one is bounded by the picture's
        // edge and not by a next column.
        for (std::size_t column = 0; column < 2; ++column) {
            TBitmap alone;
            alone.Canvas().Font.PixelsPerInch = c.pixelsPerInch;
            DrawLapPicture(OnlyColumn(column), alone);
            const auto pixels = alone.Pixels();
            const Box ink = DarkPixels(GreyOf(*pixels), 0, 0, LapPictureWidth, alone.Height());
            ASSERT_FALSE(ink.Empty()) << "column " << column;
            EXPECT_GE(ink.left, ColumnLefts[column]) << "column " << column;
            EXPECT_LT(ink.right, ColumnLefts[column + 1]) << "column " << column << " runs into the next";
        }
    }
}

// Whether the file would be replaced whole or written in place (it has a second name), a picture that
// cannot be encoded leaves it byte for byte.
TEST(PictureExport, PictureTallerThanJpegAllowsIsAnErrorAndWritesNothing) {
    const int t = ArialTextHeight();
    // The most rows whose height (t + 8) * n + t + 32 stays within 65500. With t = 18 this is
    // 65450 / 26, or 2517 rows, giving a height of 65492; 2518 rows would give 65518.
    const int mostRows = (65500 - t - 32) / (t + 8);
    for (const bool secondName : {false, true}) {
        SCOPED_TRACE(secondName ? "a file with a second name" : "a file with one name");
        TempFolder folder;
        const std::string file = folder.File("laps.jpg");

        // On one pass only, the largest picture is saved first to show that it still encodes.
        if (!secondName) {
            SaveLapPicture(NumberedRows(mostRows), file);
            EXPECT_EQ(DecodeJpeg(ReadBytes(file)).height, (t + 8) * mostRows + t + 32);
        }

        WriteBytes(file, "earlier");
        if (secondName) {
            // A hard link gives the file a second name.
            std::filesystem::create_hard_link(Utf8Path(file), Utf8Path(folder.File("second.jpg")));
        }
        try {
            SaveLapPicture(NumberedRows(mostRows + 1), file);
            FAIL() << "no exception";
        } catch (const EJPEG& error) {
            EXPECT_EQ(error.Message(), "Maximum supported image dimension is 65500 pixels");
        }
        EXPECT_EQ(ReadBytes(file), "earlier");
        // No temporary file is left behind, and neither name is removed.
        EXPECT_EQ(folder.Names().size(), secondName ? 2u : 1u);
    }
}

// Both names show the new bytes. Writing a new file under the first name would leave the second
// name holding the old 100000 x's.
TEST(PictureExport, FileWithTwoNamesHasTheNewPictureUnderBoth) {
    TempFolder folder;
    const std::string file = folder.File("laps.jpg");
    const std::string other = folder.File("laps-link.jpg");
    WriteBytes(file, std::string(100000, 'x'));
    std::filesystem::create_hard_link(Utf8Path(file), Utf8Path(other));

    SaveLapPicture(Laps, file);

    const std::string saved = ReadBytes(file);
    EXPECT_EQ(DecodeJpeg(saved).height, LapPictureHeight(Laps));
    EXPECT_EQ(ReadBytes(other), saved);
}

TEST(PictureExport, FolderThatCannotBeWrittenRaisesErrorNamingPath) {
    TempFolder folder;
    // The subfolder gone does not exist, so the save must fail.
    const std::string file = folder.File("gone/laps.jpg");
    try {
        SaveLapPicture(Laps, file);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // The message must name both the path and the system's reason for a missing folder.
        EXPECT_THAT(error.Message(), AllOf(HasSubstr(file), HasSubstr(MissingFolderReason())));
    }
    // The failed save must not create the missing subfolder.
    EXPECT_TRUE(folder.Names().empty());
}

} // namespace
