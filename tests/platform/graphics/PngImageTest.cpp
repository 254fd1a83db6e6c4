/*
 * Tests of TPngImage. Loading turns every colour type and bit depth, interlaced or not, into 8-bit
 * pictures of three colour bytes per pixel, plus a separate alpha plane when the type becomes 6.
 * Truecolour pictures survive a save and load byte for byte, and a load starts at the stream
 * position and ends just after the end chunk. Cut, corrupted and oversized files throw EPngError
 * with a readable reason and leave the target picture as it was. Stream exceptions pass through
 * unchanged. CreateBlank and Assign build or copy whole pictures, or refuse and keep the old one.
 */
#include "platform/graphics/PngImage.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/PngError.h"
#include "tests/platform/graphics/FailingStream.h"
#include "tests/platform/graphics/PngTestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Rewinds after writing, so a load reads from the first byte.
void Fill(TMemoryStream& stream, const std::string& bytes) {
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
}

std::string Bytes(TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

TPngImage LoadPng(const std::string& bytes) {
    TMemoryStream stream;
    Fill(stream, bytes);
    TPngImage image;
    image.LoadFromStream(stream);
    return image;
}

// The same seed always gives the same picture, which lets a test rebuild an original to compare
// against. The alpha plane is filled only when the colour type provides one.
TPngImage RandomPicture(int colorType, int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    TPngImage image;
    image.CreateBlank(colorType, 8, width, height);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * 3; ++i)
            image.Scanline(y)[i] = std::uint8_t(random());
        if (image.AlphaScanline(y))
            for (int x = 0; x < width; ++x)
                image.AlphaScanline(y)[x] = std::uint8_t(random());
    }
    return image;
}

bool SamePicture(const TPngImage& a, const TPngImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.ColorType() != b.ColorType())
        return false;
    for (int y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.Scanline(y), b.Scanline(y), std::size_t(a.Width()) * 3) != 0)
            return false;
        // Alpha rows are compared only when a has them; the colour type check above means b then
        // has them too.
        if (a.AlphaScanline(y) && std::memcmp(a.AlphaScanline(y), b.AlphaScanline(y), std::size_t(a.Width())))
            return false;
    }
    return true;
}

Rgba PixelAt(const TPngImage& image, int x, int y) {
    const std::uint8_t* color = image.Scanline(y) + 3 * x;
    // A picture without an alpha plane counts as fully opaque, 255.
    const std::uint8_t alpha = image.AlphaScanline(y) ? image.AlphaScanline(y)[x] : 255;
    return {color[0], color[1], color[2], alpha};
}

std::string SavedPng(const TPngImage& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    return Bytes(stream);
}

// --- What a loaded picture holds -------------------------------------------------------------------

struct ConversionCase {
    const char* name;
    RawPng raw;
    int expectedType;
    // Type 2 means the loaded picture has no alpha plane and type 6 that it has one.
    std::vector<Rgba> expected; // row by row
};

std::vector<std::uint8_t> Row(std::initializer_list<int> bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

RawPng Raw(int width, int height, int bitDepth, int colorType, std::vector<std::vector<std::uint8_t>> rows) {
    RawPng raw;
    raw.width = width;
    raw.height = height;
    raw.bitDepth = bitDepth;
    raw.colorType = colorType;
    raw.rows = std::move(rows);
    return raw;
}

std::vector<ConversionCase> ConversionCases() {
    std::vector<ConversionCase> cases;
    // The 1-bit values 1, 0, 1 are scaled to full range: 1 becomes 255.
    cases.push_back({"grey 1-bit",
                     Raw(3, 1, 1, 0, {Row({0b10100000})}),
                     2,
                     {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}});
    // The 2-bit values 0 to 3 are multiplied by 85, giving 0, 85, 170 and 255.
    cases.push_back({"grey 2-bit",
                     Raw(4, 1, 2, 0, {Row({0b00011011})}),
                     2,
                     {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}});
    cases.push_back(
        {"grey 4-bit", Raw(2, 1, 4, 0, {Row({0x7F})}), 2, {{119, 119, 119, 255}, {255, 255, 255, 255}}});
    // Only the high byte of each 16-bit sample is kept, so 0xABAB becomes 0xAB.
    cases.push_back({"grey 16-bit",
                     Raw(2, 1, 16, 0, {Row({0xAB, 0xAB, 0x00, 0x00})}),
                     2,
                     {{0xAB, 0xAB, 0xAB, 255}, {0, 0, 0, 255}}});
    {
        RawPng raw = Raw(2, 1, 8, 0, {Row({50, 51})});
        // The key makes grey 50 fully transparent and turns the picture into type 6, while grey 51
        // stays opaque.
        raw.colorKey = true;
        raw.keyGrey = 50;
        cases.push_back({"grey with tRNS key", raw, 6, {{50, 50, 50, 0}, {51, 51, 51, 255}}});
    }
    cases.push_back({"grey and alpha 8-bit",
                     Raw(2, 1, 8, 4, {Row({10, 20, 200, 255})}),
                     6,
                     {{10, 10, 10, 20}, {200, 200, 200, 255}}});
    cases.push_back({"grey and alpha 16-bit",
                     Raw(1, 1, 16, 4, {Row({0x12, 0x12, 0x34, 0x34})}),
                     6,
                     {{0x12, 0x12, 0x12, 0x34}}});
    {
        // The palette holds the entries (1,2,3) and (4,5,6); the rows index them as 1,0 and 0,1.
        RawPng raw = Raw(2, 2, 8, 3, {Row({1, 0}), Row({0, 1})});
        raw.palette = {1, 2, 3, 4, 5, 6};
        cases.push_back(
            {"palette", raw, 2, {{4, 5, 6, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}, {4, 5, 6, 255}}});
    }
    {
        RawPng raw = Raw(3, 1, 4, 3, {Row({0x01, 0x20})});
        raw.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
        // The 4-bit indices in 0x01 0x20 are 0, 1 and 2, with the last nibble as padding. The
        // alpha table covers only the first two entries, so entry 2 is opaque.
        raw.paletteAlpha = {0, 128};
        cases.push_back(
            {"palette 4-bit with tRNS", raw, 6, {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 255}}});
    }
    cases.push_back(
        {"RGB 16-bit", Raw(1, 1, 16, 2, {Row({0x01, 0x01, 0x02, 0x02, 0xFE, 0xFE})}), 2, {{1, 2, 254, 255}}});
    cases.push_back({"RGBA 16-bit",
                     Raw(1, 1, 16, 6, {Row({0x01, 0x01, 0x02, 0x02, 0xFE, 0xFE, 0x80, 0x80})}),
                     6,
                     {{1, 2, 254, 128}}});
    {
        // The key (4,5,6) matches only the second pixel, which becomes transparent.
        RawPng raw = Raw(2, 1, 8, 2, {Row({1, 2, 3, 4, 5, 6})});
        raw.colorKey = true;
        raw.keyRed = 4;
        raw.keyGreen = 5;
        raw.keyBlue = 6;
        cases.push_back({"RGB with tRNS key", raw, 6, {{1, 2, 3, 255}, {4, 5, 6, 0}}});
    }
    // Interlaced pictures large enough for all seven passes, every pixel distinct.
    for (const int colorType : {2, 6}) {
        const int channels = colorType == 6 ? 4 : 3;
        RawPng raw = Raw(9, 9, 8, colorType, {});
        raw.interlaced = true;
        std::vector<Rgba> expected;
        for (int y = 0; y < 9; ++y) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < 9; ++x) {
                // The third channel, x*9+y, differs for every pixel, so a pixel that a pass puts
                // in the wrong place cannot match.
                const Rgba pixel{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x * 9 + y),
                                 std::uint8_t(colorType == 6 ? 200 - x - y : 255)};
                row.insert(row.end(), pixel.begin(), pixel.begin() + channels);
                expected.push_back(pixel);
            }
            raw.rows.push_back(row);
        }
        cases.push_back({colorType == 6 ? "interlaced RGBA" : "interlaced RGB", raw, colorType, expected});
    }
    return cases;
}

TEST(PngImageLoad, ConvertsEveryKindToThreeColourBytesAndOptionalAlpha) {
    for (const ConversionCase& c : ConversionCases()) {
        SCOPED_TRACE(c.name);
        const TPngImage image = LoadPng(EncodeRawPng(c.raw));
        ASSERT_EQ(image.Width(), c.raw.width);
        ASSERT_EQ(image.Height(), c.raw.height);
        EXPECT_EQ(image.ColorType(), c.expectedType);
        EXPECT_EQ(image.BitDepth(), 8);
        // The alpha plane exists exactly when the loaded type is 6.
        EXPECT_EQ(image.AlphaScanline(0) != nullptr, c.expectedType == 6);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                EXPECT_EQ(PixelAt(image, x, y), c.expected[std::size_t(y * image.Width() + x)])
                    << "pixel " << x << "," << y;
    }
}

TEST(PngImageLoad, KeepsTruecolourPicturesByteForByteThroughSaveAndLoad) {
    for (const int colorType : {2, 6}) {
        const TPngImage original = RandomPicture(colorType, 37, 23, 7u + unsigned(colorType));
        const TPngImage loaded = LoadPng(SavedPng(original));
        EXPECT_TRUE(SamePicture(original, loaded)) << "colour type " << colorType;
    }
}

TEST(PngImageLoad, ReadsFromTheStreamPositionAndStopsAfterTheEndChunk) {
    const TPngImage original = RandomPicture(6, 5, 4, 3);
    const std::string png = SavedPng(original);
    TMemoryStream stream;
    // Padding before and after the two copies checks that loading neither rewinds to 0 nor reads
    // past the end chunk.
    Fill(stream, "head" + png + png + "tail");
    stream.SetPosition(4);
    TPngImage first;
    first.LoadFromStream(stream);
    // The position after loading is exactly one file further on, so the second load starts at the
    // second copy.
    EXPECT_EQ(stream.Position(), std::int64_t(4 + png.size()));
    TPngImage second;
    second.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), std::int64_t(4 + 2 * png.size()));
    EXPECT_TRUE(SamePicture(original, first));
    EXPECT_TRUE(SamePicture(original, second));
}

// --- Damaged input ---------------------------------------------------------------------------------

// A picture that a failed load must leave exactly as it was.
class PngImageDamage : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = RandomPicture(2, 3, 2, 11);
        // target_ starts as a copy of before_, which every failed load is compared against.
        target_.Assign(before_);
    }
    // Loads bytes into target_, expecting EPngError; returns its message.
    std::string FailedLoad(const std::string& bytes) {
        TMemoryStream stream;
        Fill(stream, bytes);
        try {
            target_.LoadFromStream(stream);
        } catch (const EPngError& error) {
            EXPECT_TRUE(SamePicture(before_, target_)) << "a failed load changed the picture";
            return error.Message();
        }
        // Reached only if the load did not throw; the empty message returned then also makes the
        // caller's checks fail.
        ADD_FAILURE() << "no EPngError for " << bytes.size() << " bytes";
        return {};
    }
    TPngImage before_;
    TPngImage target_;
};

TEST_F(PngImageDamage, TruncatedFileRaisesAtEveryCut) {
    const std::string png = SavedPng(RandomPicture(6, 40, 30, 5));
    // An empty IEND chunk is a 4-byte length, a 4-byte type and a 4-byte CRC, which makes 12
    // bytes.
    const std::size_t idatEnd = png.size() - 12; // IEND is the last 12 bytes
    // The signature is 8 bytes and the IHDR chunk 25, so 4 falls inside the signature, 8 right
    // after it, 20 inside IHDR and 33 at its end. Every cut must be reported as truncated.
    for (const std::size_t cut :
         {std::size_t(0), std::size_t(4), std::size_t(8), std::size_t(20), std::size_t(33), std::size_t(60),
          idatEnd / 2, idatEnd - 1, idatEnd, png.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::string message = FailedLoad(png.substr(0, cut));
        EXPECT_NE(message.find("PNG picture cannot be read: "), std::string::npos) << message;
        EXPECT_NE(message.find("truncated"), std::string::npos) << message;
    }
}

TEST_F(PngImageDamage, DamagedBytesRaiseWithTheDecodersReason) {
    const std::string png = SavedPng(RandomPicture(2, 8, 8, 9));
    struct Damage {
        std::size_t offset;
        const char* reason;
    };
    // 0: signature; 18: IHDR width; 30: IHDR checksum; 45: the compressed data, which zlib rejects
    // before the checksum is read.
    for (const Damage& damage : {Damage{0, "Not a PNG file"}, Damage{18, "IHDR: CRC error"},
                                 Damage{30, "IHDR: CRC error"}, Damage{45, "IDAT: "}}) {
        std::string damaged = png;
        // Xor with 0x5A changes several bits of the one byte.
        damaged[damage.offset] = char(damaged[damage.offset] ^ 0x5A);
        const std::string message = FailedLoad(damaged);
        EXPECT_NE(message.find(damage.reason), std::string::npos) << damage.offset << ": " << message;
    }
    // Arbitrary text must also fail, with some message.
    EXPECT_FALSE(FailedLoad("this is not a picture at all").empty());
}

// A header that claims a picture far larger than any the program handles is refused before memory is
// taken for it.
TEST_F(PngImageDamage, HugeClaimedSizeIsRefused) {
    std::string png = SavedPng(RandomPicture(2, 4, 4, 12));
    const unsigned char side[4] = {0x00, 0x00, 0x4E, 0x20}; // 20000, big-endian
    // The width is at offset 16 and the height at 20, both inside the IHDR data.
    png.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    png.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    // The CRC covers the 4-byte chunk type and 13 data bytes from offset 12. It is recomputed and
    // stored big-endian at 29, so the checksum passes and only the size check can refuse the file.
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    const unsigned char crcBytes[4] = {std::uint8_t(crc >> 24), std::uint8_t(crc >> 16),
                                       std::uint8_t(crc >> 8), std::uint8_t(crc)};
    png.replace(29, 4, reinterpret_cast<const char*>(crcBytes), 4);
    const std::string message = FailedLoad(png);
    EXPECT_NE(message.find("too large (20000 x 20000)"), std::string::npos) << message;
}

TEST(PngImageStreamFailure, StreamExceptionReachesTheCallerUnchanged) {
    const std::string png = SavedPng(RandomPicture(6, 10, 10, 1));
    // The stream delivers 40 bytes and then throws, partway through the picture.
    FailingStream stream(40);
    stream.TMemoryStream::Write(png.data(), std::int64_t(png.size()));
    stream.SetPosition(0);
    TPngImage image;
    try {
        image.LoadFromStream(stream);
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "the disk went away");
    }
    // The image was empty before the load and must still be empty after the failure.
    EXPECT_TRUE(image.Empty());
}

class FullStream : public TMemoryStream {
public:
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        // Any write that would take the stream past 30 bytes throws. A PNG's signature and IHDR
        // alone make 33 bytes, so every save must hit this.
        if (Size() + count > 30)
            throw EWriteError("the disk is full");
        return TMemoryStream::Write(buffer, count);
    }
};

TEST(PngImageStreamFailure, SaveReportsTheStreamsWriteError) {
    FullStream stream;
    EXPECT_THROW(RandomPicture(6, 10, 10, 2).SaveToStream(stream), EWriteError);
}

TEST(PngImageSave, EmptyPictureCannotBeSaved) {
    TMemoryStream stream;
    EXPECT_THROW(TPngImage().SaveToStream(stream), EPngError);
    // Nothing reaches the stream before the refusal.
    EXPECT_EQ(stream.Size(), 0);
}

// --- Blank pictures and copies ---------------------------------------------------------------------

TEST(PngImageCreateBlank, MakesTransparentBlackOrBlackPictures) {
    TPngImage image;
    // A new type-6 picture is black and fully transparent.
    image.CreateBlank(6, 8, 4, 3);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.ColorType(), 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(image, x, y), (Rgba{0, 0, 0, 0}));
    // Colour rows follow one another every width times 3 bytes and alpha rows every width bytes,
    // so the planes are contiguous.
    EXPECT_EQ(image.Scanline(2), image.Scanline(0) + 2 * 4 * 3);
    EXPECT_EQ(image.AlphaScanline(2), image.AlphaScanline(0) + 2 * 4);

    image.CreateBlank(2, 8, 2, 5);
    EXPECT_EQ(image.ColorType(), 2);
    // Type 2 drops the alpha plane, and its pixels read as opaque black.
    EXPECT_EQ(image.AlphaScanline(0), nullptr);
    EXPECT_EQ(PixelAt(image, 1, 4), (Rgba{0, 0, 0, 255}));
}

TEST(PngImageCreateBlank, RefusesWhatItCannotHoldAndKeepsThePicture) {
    const TPngImage before = RandomPicture(6, 3, 3, 4);
    struct Request {
        int colorType, bitDepth, width, height;
    };
    // Refused requests include grey, palette and grey-with-alpha types, a 16-bit depth, negative
    // sizes, a width of 2,000,000 and 100000 by 100000.
    for (const Request& r : {Request{0, 8, 2, 2}, Request{3, 8, 2, 2}, Request{4, 8, 2, 2},
                             Request{6, 16, 2, 2}, Request{2, 8, -1, 2}, Request{2, 8, 2, -3},
                             Request{6, 8, 2000000, 1}, Request{6, 8, 100000, 100000}}) {
        // Each request runs on a fresh copy, so a refusal that changed the picture is caught for
        // that request alone.
        TPngImage image(before);
        EXPECT_THROW(image.CreateBlank(r.colorType, r.bitDepth, r.width, r.height), EPngError)
            << r.colorType << " " << r.bitDepth << " " << r.width << "x" << r.height;
        EXPECT_TRUE(SamePicture(before, image));
    }
}

TEST(PngImageAssign, MakesAnIndependentCompleteCopy) {
    const TPngImage original = RandomPicture(6, 6, 5, 8);
    TPngImage copy = RandomPicture(2, 2, 2, 9);
    copy.Assign(original);
    EXPECT_TRUE(SamePicture(original, copy));
    copy.Scanline(0)[0] ^= 0xFF;
    copy.AlphaScanline(4)[5] ^= 0xFF;
    EXPECT_FALSE(SamePicture(original, copy));
    // A picture rebuilt from the same seed shows that the original kept its first pixel when the
    // copy was changed.
    EXPECT_EQ(PixelAt(original, 0, 0), PixelAt(RandomPicture(6, 6, 5, 8), 0, 0));

    // A truecolour source drops the alpha of the picture it replaces.
    const TPngImage opaque = RandomPicture(2, 3, 1, 10);
    copy.Assign(opaque);
    EXPECT_EQ(copy.ColorType(), 2);
    EXPECT_EQ(copy.AlphaScanline(0), nullptr);
    EXPECT_TRUE(SamePicture(opaque, copy));

    // Assigning a picture to itself must leave it whole.
    copy.Assign(copy);
    EXPECT_TRUE(SamePicture(opaque, copy));
    copy.Assign(TPngImage());
    EXPECT_TRUE(copy.Empty());
}

} // namespace
