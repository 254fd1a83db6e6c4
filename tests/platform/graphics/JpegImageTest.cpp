/*
 * Tests of TJPEGImage saving. A four-colour picture must come out as a baseline, non-progressive,
 * three-component file whose quantisation tables match the requested quality. Assign must take its
 * own copy of the bitmap. Heights up to 65500 are accepted, and above that the library's message
 * is thrown and an existing file is left alone. An empty bitmap is refused. A stream that runs out
 * of room at the first, a middle or the last write must pass its own exception through.
 */
#include "platform/graphics/JpegImage.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/JpegReader.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Copies the whole of the stream's memory, whatever its current position.
std::string Bytes(TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()),
                       static_cast<std::size_t>(stream.Size()));
}

void FillRect(TBitmap& bitmap, int left, int top, int right, int bottom, std::uint32_t color) {
    bitmap.Canvas().Brush.Style = TBrushStyle::bsSolid;
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(left, top, right, bottom);
}

// Each channel may be off by up to 8, to allow for JPEG's lossy coding.
void ExpectColorNear(const DecodedJpeg& jpeg, int x, int y, int red, int green, int blue) {
    const std::uint8_t* p = jpeg.Pixel(x, y);
    EXPECT_NEAR(p[0], red, 8) << x << ", " << y;
    EXPECT_NEAR(p[1], green, 8) << x << ", " << y;
    EXPECT_NEAR(p[2], blue, 8) << x << ", " << y;
}

TEST(JpegImage, WritesBaselineColourPictureAtTheGivenQuality) {
    TBitmap bitmap;
    bitmap.SetSize(64, 48);
    // Each quadrant is 32 by 24 pixels, and the sample points below lie inside one quadrant each.
    FillRect(bitmap, 0, 0, 32, 24, 0x0000FF);  // red
    FillRect(bitmap, 32, 0, 64, 24, 0x00FF00); // green
    FillRect(bitmap, 0, 24, 32, 48, 0xFF0000); // blue
    FillRect(bitmap, 32, 24, 64, 48, 0xFFFFFF);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SetCompressionQuality(92);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);

    const DecodedJpeg decoded = DecodeJpeg(Bytes(stream));
    EXPECT_EQ(decoded.width, 64);
    EXPECT_EQ(decoded.height, 48);
    EXPECT_EQ(decoded.components, 3);
    EXPECT_FALSE(decoded.progressive);
    EXPECT_TRUE(decoded.baseline);
    // The expected tables come from the test helper; since quality 75 gives different ones,
    // matching them shows that 92 was used.
    const auto tables = QuantisationTablesForQuality(92);
    EXPECT_EQ(decoded.luminanceTable, tables[0]);
    EXPECT_EQ(decoded.chrominanceTable, tables[1]);
    EXPECT_NE(tables[0], QuantisationTablesForQuality(75)[0]) << "the tables tell the quality apart";
    ExpectColorNear(decoded, 8, 8, 255, 0, 0);
    ExpectColorNear(decoded, 48, 8, 0, 255, 0);
    ExpectColorNear(decoded, 8, 40, 0, 0, 255);
    ExpectColorNear(decoded, 48, 40, 255, 255, 255);
}

TEST(JpegImage, KeepsItsOwnCopyOfTheBitmap) {
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    FillRect(bitmap, 0, 0, 16, 16, 0xFFFFFF);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    // Painting the bitmap black and shrinking it after Assign must not reach the saved picture,
    // which stays 16 wide and white.
    FillRect(bitmap, 0, 0, 16, 16, 0x000000);
    bitmap.SetSize(8, 8);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    const DecodedJpeg decoded = DecodeJpeg(Bytes(stream));
    EXPECT_EQ(decoded.width, 16);
    ExpectColorNear(decoded, 4, 4, 255, 255, 255);
}

TEST(JpegImage, LibraryLimitOfHeightIsAnErrorWithTheLibrarysMessage) {
    TempFolder folder;
    const std::string file = folder.File("picture.jpg");
    WriteBytes(file, "earlier");
    TBitmap bitmap;
    TJPEGImage jpeg;

    bitmap.SetSize(8, 65500);
    jpeg.Assign(bitmap);
    EXPECT_NO_THROW(TJPEGImage::CheckDimensions(8, 65500));
    // 65500 is still accepted, and the decoded height confirms that the full picture was written.
    jpeg.SaveToFile(file);
    EXPECT_EQ(DecodeJpeg(ReadBytes(file)).height, 65500);

    WriteBytes(file, "earlier");
    bitmap.SetSize(8, 65501);
    jpeg.Assign(bitmap);
    try {
        jpeg.SaveToFile(file);
        FAIL() << "no exception";
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Message(), "Maximum supported image dimension is 65500 pixels");
    }
    // The failed save leaves the old content, and no leftover file appears in the folder.
    EXPECT_EQ(ReadBytes(file), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre("picture.jpg"));
    // The limit applies to each dimension on its own, so 65501 fails as either a width or a
    // height.
    EXPECT_THROW(TJPEGImage::CheckDimensions(8, 65501), EJPEG);
    EXPECT_THROW(TJPEGImage::CheckDimensions(65501, 8), EJPEG);
}

TEST(JpegImage, EmptyPictureIsAnError) {
    TBitmap bitmap;
    // A width with a zero height leaves the bitmap without pixels, so the save throws before
    // writing a single byte.
    bitmap.SetWidth(560);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    TMemoryStream stream;
    EXPECT_THROW(jpeg.SaveToStream(stream), EJPEG);
    EXPECT_EQ(stream.Size(), 0);
}

// A stream that fails after a number of bytes, as a full disk would.
class FailingStream : public TStream {
public:
    explicit FailingStream(std::int64_t room) : room_(room) {}
    std::int64_t Read(void*, std::int64_t) override { return 0; }
    std::int64_t Write(const void*, std::int64_t count) override {
        if (count > room_)
            throw EWriteError("Stream write error: disk full");
        room_ -= count;
        return count;
    }
    std::int64_t Seek(std::int64_t, TSeekOrigin) override { return 0; }

private:
    std::int64_t room_;
};

TEST(JpegImage, StreamErrorsReachTheCallerUnchanged) {
    TBitmap bitmap;
    bitmap.SetSize(400, 400);
    // Random colours in 2-by-2 blocks compress poorly, which makes the output large, and the fixed
    // seed makes that size the same on every run.
    std::mt19937 random(7);
    for (int y = 0; y < 400; y += 2)
        for (int x = 0; x < 400; x += 2)
            FillRect(bitmap, x, y, x + 2, y + 2, random() & 0xFFFFFF);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SetCompressionQuality(92);
    TMemoryStream whole;
    jpeg.SaveToStream(whole);
    ASSERT_GT(whole.Size(), 2 * 64 * 1024) << "the picture must fill the encoder's buffer more than once";

    // Failing at the first buffer, at a later one, and at the last bytes.
    for (std::int64_t room : {std::int64_t{0}, std::int64_t{100000}, whole.Size() - 1}) {
        FailingStream failing(room);
        try {
            jpeg.SaveToStream(failing);
            FAIL() << "no exception with room for " << room;
        } catch (const EWriteError& error) {
            EXPECT_THAT(error.Message(), HasSubstr("disk full"));
        }
    }
}

} // namespace
