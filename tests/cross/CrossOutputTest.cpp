#include "TikmerKod/export/PictureExport.h"
#include "TikmerKod/export/TextExport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "tests/support/JpegReader.h"
#include "tests/support/TempFolder.h"
#include "tools/dane/DaneTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// The same inputs must give the same files on Linux and on Windows. CrossOutput writes the samples
// into the folder that TIKMER_CROSS_OUTPUT names (a temporary one when it is not set) and checks them;
// tests/cross/same_output_test.sh runs it on both systems and compares what they wrote: the store, the
// text and the JPEG of a bitmap byte for byte, and with CrossLayout the exported picture by its size
// and the place of its text, which each system draws with its own hinting and anti-aliasing.

namespace {

const LapTable Laps{{"#", "Czas", "Akcja"},
                    {{"1", "00:00:01.250", "Następny"},
                     {"2", "00:00:02.000", "Stop"},
                     {"3", "", "Reset"},
                     {"12", "01:02:03.456", "Zażółć gęślą jaźń"},
                     {"13", "23:59:59.999", ""}}};

std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>((state >> 16) % 29);
    }
    return bytes;
}

// Odd sides, so that rows carry padding; colour blocks and an outline, no text.
void DrawSampleBitmap(TBitmap& bitmap) {
    bitmap.SetSize(97, 61);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    for (int y = 0; y < 61; y += 6)
        for (int x = 0; x < 97; x += 8) {
            canvas.Brush.Color = static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) |
                                 static_cast<std::uint32_t>((x * 5 + y * 23) & 0xFF) << 8 |
                                 static_cast<std::uint32_t>((x * 13 + y * 3) & 0xFF) << 16;
            canvas.FillRect(x, y, x + 8, y + 6);
        }
    canvas.Brush.Color = 0x3060F0;
    canvas.Pen.Color = 0x102030;
    canvas.Rectangle(20, 10, 77, 51);
}

std::filesystem::path OutputFolder(const TempFolder& fallback) {
    const char* folder = std::getenv("TIKMER_CROSS_OUTPUT");
    if (folder == nullptr || *folder == '\0')
        return fallback.Path();
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(CrossOutput, PacksAStoreOfEveryCompressionLevel) {
    TempFolder inputs;
    const std::array<std::pair<const char*, const char*>, 4> items = {
        {{"tlo", "max"}, {"wskaz", "none"}, {"punkt", "default"}, {"zolw", "fastest"}}};
    std::vector<std::string> arguments = {"pack", (OutputFolder(inputs) / "store.dane").string()};
    unsigned seed = 1;
    for (const auto& [name, level] : items) {
        const std::string file = inputs.File(std::string(name) + ".bin");
        WriteBytes(file, Pattern(20000 + 3000 * seed, seed));
        ++seed;
        arguments.push_back(std::string(name) + "=" + file + ":" + level);
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunDaneTool(arguments, out, err), 0) << err.str();
    ASSERT_EQ(RunDaneTool({"extract", arguments[1], "zolw", inputs.File("back.bin")}, out, err), 0)
        << err.str();
    EXPECT_EQ(ReadBytes(inputs.File("back.bin")), Pattern(32000, 4));
}

TEST(CrossOutput, WritesTheLapListAsText) {
    TempFolder fallback;
    const std::string file = (OutputFolder(fallback) / "laps.txt").string();
    SaveLapListText(Laps, file);
    EXPECT_NE(ReadBytes(file).find("\tZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n"), std::string::npos);
}

TEST(CrossOutput, EncodesABitmapAsJpeg) {
    TempFolder fallback;
    const std::string file = (OutputFolder(fallback) / "bitmap.jpg").string();
    TBitmap bitmap;
    DrawSampleBitmap(bitmap);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SetCompressionQuality(92);
    jpeg.SaveToFile(file);
    const DecodedJpeg decoded = DecodeJpeg(ReadBytes(file));
    EXPECT_EQ(decoded.width, 97);
    EXPECT_EQ(decoded.height, 61);
    // Red, green and blue stay in their places.
    const std::uint8_t* inside = decoded.Pixel(48, 30);
    EXPECT_NEAR(inside[0], 0xF0, 8);
    EXPECT_NEAR(inside[1], 0x60, 8);
    EXPECT_NEAR(inside[2], 0x30, 8);
}

TEST(CrossOutput, ExportsTheLapListAsAPicture) {
    TempFolder fallback;
    const std::string file = (OutputFolder(fallback) / "laps.jpg").string();
    SaveLapPicture(Laps, file);
    const DecodedJpeg decoded = DecodeJpeg(ReadBytes(file));
    EXPECT_EQ(decoded.width, LapPictureWidth);
    EXPECT_EQ(decoded.height, LapPictureHeight(Laps));
}

struct Box {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < 0; }
};

// The dark pixels of a band of the picture.
Box DarkPixels(const DecodedJpeg& picture, int left, int top, int right, int bottom) {
    Box box;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (picture.Luminance(x, y) < 128) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The systems may hint a glyph's edge to the next pixel, and their advances add up along a text: edges
// may differ by two pixels, the end of a text by a sixteenth of its width.
constexpr int EdgeTolerance = 2;

TEST(CrossLayout, BothSystemsPlaceTheExportedTextAlike) {
    const char* linuxFolder = std::getenv("TIKMER_CROSS_LINUX");
    const char* windowsFolder = std::getenv("TIKMER_CROSS_WINDOWS");
    if (linuxFolder == nullptr || windowsFolder == nullptr)
        GTEST_SKIP()
            << "compares the outputs of two systems, named by TIKMER_CROSS_LINUX and TIKMER_CROSS_WINDOWS";
    const DecodedJpeg linux = DecodeJpeg(ReadBytes(std::string(linuxFolder) + "/laps.jpg"));
    const DecodedJpeg windows = DecodeJpeg(ReadBytes(std::string(windowsFolder) + "/laps.jpg"));
    ASSERT_EQ(windows.width, linux.width);
    ASSERT_EQ(windows.height, linux.height);

    // The height is (t + 8) a row plus t + 32, for the text height t.
    const int rows = static_cast<int>(Laps.Rows.size());
    const int textHeight = (linux.height - 32 - 8 * rows) / (rows + 1);
    const std::array<int, 4> columnEdges = {12, 90, 220, LapPictureWidth};
    int textCells = 0;
    for (int line = 0; line <= rows; ++line) {
        const int top = (textHeight + 8) * line;
        for (std::size_t column = 0; column < 3; ++column) {
            const Box expected =
                DarkPixels(linux, columnEdges[column], top, columnEdges[column + 1], top + textHeight);
            const Box drawn =
                DarkPixels(windows, columnEdges[column], top, columnEdges[column + 1], top + textHeight);
            const std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
            ASSERT_EQ(drawn.Empty(), expected.Empty()) << where;
            if (expected.Empty())
                continue;
            ++textCells;
            EXPECT_NEAR(drawn.left, expected.left, EdgeTolerance) << where;
            EXPECT_NEAR(drawn.top, expected.top, EdgeTolerance) << where;
            EXPECT_NEAR(drawn.bottom, expected.bottom, EdgeTolerance) << where;
            EXPECT_NEAR(drawn.right, expected.right,
                        std::max(EdgeTolerance, (expected.right - expected.left) / 16))
                << where;
        }
        // Nothing dark between the lines.
        const int gapBottom = std::min(linux.height, top + textHeight + 8);
        EXPECT_TRUE(DarkPixels(windows, 0, top + textHeight, linux.width, gapBottom).Empty())
            << "below line " << line;
        EXPECT_TRUE(DarkPixels(linux, 0, top + textHeight, linux.width, gapBottom).Empty())
            << "below line " << line;
    }
    EXPECT_EQ(textCells, 16);
}

} // namespace
