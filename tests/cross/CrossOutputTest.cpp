#include "TikmerKod/export/PictureExport.h"
#include "TikmerKod/export/TextExport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "tests/support/JpegReader.h"
#include "tests/support/TempFolder.h"
#include "tools/dane/DaneTool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// The same inputs must give the same files on Linux and on Windows. CrossOutput writes the samples
// into the folder that TIKMER_CROSS_OUTPUT names (a temporary one when it is not set) and checks them;
// tests/cross/same_output_test.sh runs it on both systems and compares what they wrote, bytes for the
// store, the text and the JPEG of a bitmap, and with CrossLayout the layout of the exported picture,
// whose text each system draws with its own anti-aliasing.

namespace {

const LapTable Laps{{"#", "Czas", "Akcja"},
                    {{"1", {"00:00:01.250", "Następny"}},
                     {"2", {"00:00:02.000", "Stop"}},
                     {"3", {"", "Reset"}},
                     {"12", {"01:02:03.456", "Zażółć gęślą jaźń"}},
                     {"13", {"23:59:59.999", ""}}}};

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
    ASSERT_EQ(RunDaneTool({"extract", arguments[1], "zolw", inputs.File("back.bin")}, out, err), 0) << err.str();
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

} // namespace
