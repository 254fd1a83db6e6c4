/*
 * Tests of DecodeBmp on files built byte by byte by TBmpFile. Those files are 24- and 32-bit, with
 * or without bit-field masks, top-down or bottom-up, or paletted at 1, 4 and 8 bits. Each decoded
 * pixel is compared with the colour it was built from, read as red, green and blue bytes. Cut,
 * damaged, run-length, out-of-palette, oversized, zero-width and 16-bit inputs must yield no
 * value. One real asset from the source tree is also decoded.
 */
#include "platform/graphics/BmpDecoder.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct TColour {
    std::uint8_t red, green, blue;
    friend bool operator==(const TColour&, const TColour&) = default;
};

// Stores the low 16 bits little-endian, the byte order of every header field in the format.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = value & 0xFF;
    bytes[at + 1] = (value >> 8) & 0xFF;
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A bitmap file as Windows writes one: 14-byte file header, 40-byte information header, the palette
// (or the three masks), then the rows padded to four bytes, bottom row first unless topDown.
struct TBmpFile {
    int width = 3;
    int height = 2;
    int bits = 24;
    std::uint32_t compression = 0;
    bool topDown = false;
    std::vector<TColour> palette;

    // pixel(x, y) gives a palette index for paletted files, else a colour.
    template <class Pixel> std::vector<std::uint8_t> Bytes(Pixel pixel) const {
        // Compression 3 stores three 4-byte colour masks before the pixels; otherwise each palette
        // entry takes 4 bytes.
        const std::size_t extra = compression == 3 ? 12 : palette.size() * 4;
        // Each row's bits are rounded up to a multiple of 32 and converted to bytes: width 3 at 24
        // bits is 72 bits, giving 12 bytes, 9 of pixels and 3 of padding.
        const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
        const std::size_t offset = 14 + 40 + extra;
        std::vector<std::uint8_t> bytes(offset + stride * std::size_t(height));
        bytes[0] = 'B';
        bytes[1] = 'M';
        // Offset 2 holds the total file size and offset 10 where the pixel rows begin.
        Put32(bytes, 2, std::uint32_t(bytes.size()));
        Put32(bytes, 10, std::uint32_t(offset));
        Put32(bytes, 14, 40);
        Put32(bytes, 18, std::uint32_t(width));
        // A negative height marks a top-down file; the cast keeps the two's complement bit
        // pattern.
        Put32(bytes, 22, std::uint32_t(topDown ? -height : height));
        Put16(bytes, 26, 1);
        Put16(bytes, 28, std::uint32_t(bits));
        Put32(bytes, 30, compression);
        Put32(bytes, 46, std::uint32_t(palette.size()));
        if (compression == 3) {
            Put32(bytes, 54, 0x00FF0000u);
            Put32(bytes, 58, 0x0000FF00u);
            Put32(bytes, 62, 0x000000FFu);
        }
        for (std::size_t i = 0; i < palette.size(); ++i) {
            bytes[54 + 4 * i] = palette[i].blue;
            bytes[54 + 4 * i + 1] = palette[i].green;
            bytes[54 + 4 * i + 2] = palette[i].red;
        }
        for (int y = 0; y < height; ++y) {
            // In a bottom-up file, picture row y is stored as file row height-1-y, so the first
            // stored row is the bottom one.
            std::uint8_t* row = bytes.data() + offset + stride * std::size_t(topDown ? y : height - 1 - y);
            for (int x = 0; x < width; ++x) {
                // An integral pixel value is a palette index, packed with the leftmost pixel in
                // the high bits: at 4 bits, x 0 shifts by 4 into the high nibble and x 1 by 0 into
                // the low nibble.
                if constexpr (std::is_integral_v<decltype(pixel(0, 0))>) {
                    const std::size_t bit = std::size_t(x) * bits;
                    row[bit / 8] |= std::uint8_t(pixel(x, y) << (8 - bits - bit % 8));
                } else {
                    const TColour colour = pixel(x, y);
                    std::uint8_t* at = row + std::size_t(x) * (bits / 8);
                    // Colours are stored blue, green, red, the reverse of the decoder's output
                    // order.
                    at[0] = colour.blue;
                    at[1] = colour.green;
                    at[2] = colour.red;
                    if (bits == 32)
                        at[3] = 0x5A;
                }
            }
        }
        return bytes;
    }
};

TColour ColourAt(int x, int y) {
    // Every pixel of the small test pictures gets a distinct colour, so a pixel read from the
    // wrong place shows up as a mismatch.
    return {std::uint8_t(10 + x), std::uint8_t(100 + y), std::uint8_t(200 + x + y)};
}

TColour Read(const TRgbPixels& pixels, int x, int y) {
    // Decoded pixels are 3 bytes each, in red, green, blue order.
    const std::uint8_t* at = pixels.Scanline(y) + 3 * x;
    return {at[0], at[1], at[2]};
}

struct TrueColourCase {
    std::string what;
    int width;
    int bits;
    std::uint32_t compression;
    bool topDown;
};

void PrintTo(const TrueColourCase& c, std::ostream* out) {
    *out << c.what;
}

class TrueColourBmp : public testing::TestWithParam<TrueColourCase> {};

TEST_P(TrueColourBmp, GivesEveryPixelInItsPlace) {
    const TrueColourCase& c = GetParam();
    TBmpFile file;
    file.width = c.width;
    file.height = 3;
    file.bits = c.bits;
    file.compression = c.compression;
    file.topDown = c.topDown;
    const std::optional<TRgbPixels> pixels = DecodeBmp(file.Bytes(ColourAt));
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->Width(), c.width);
    ASSERT_EQ(pixels->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(Read(*pixels, x, y), ColourAt(x, y)) << x << "," << y;
}

// Widths of 3 and 5 pixels leave padding at the end of each 24-bit row.
INSTANTIATE_TEST_SUITE_P(Formats, TrueColourBmp,
                         testing::Values(TrueColourCase{"Bits24BottomUpPadded", 3, 24, 0, false},
                                         TrueColourCase{"Bits24TopDown", 5, 24, 0, true},
                                         TrueColourCase{"Bits24WithoutPadding", 4, 24, 0, false},
                                         TrueColourCase{"Bits32", 3, 32, 0, false},
                                         TrueColourCase{"Bits32BitFields", 3, 32, 3, true}),
                         NamedByWhat());

TEST(BmpDecoderTest, PalettedBitmapsLookUpEachPixelsColour) {
    const std::vector<TColour> colours = {{1, 2, 3}, {200, 100, 50}, {0, 255, 0}, {9, 8, 7}};
    // One-bit files use two palette entries and the others four; the width of 11 leaves partly
    // filled bytes at the end of each row.
    for (const int bits : {1, 4, 8}) {
        TBmpFile file;
        file.width = 11;
        file.height = 2;
        file.bits = bits;
        file.palette = std::vector<TColour>(colours.begin(), colours.begin() + (bits == 1 ? 2 : 4));
        // The index cycles through the palette, so every entry appears in each row.
        const auto index = [&](int x, int y) { return (x + y) % int(file.palette.size()); };
        const std::optional<TRgbPixels> pixels = DecodeBmp(file.Bytes(index));
        ASSERT_TRUE(pixels.has_value()) << bits;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 11; ++x)
                EXPECT_EQ(Read(*pixels, x, y), file.palette[std::size_t(index(x, y))])
                    << bits << " bits at " << x;
    }
}

TEST(BmpDecoderTest, RefusesWhatItCannotReadWhole) {
    TBmpFile good;
    const std::vector<std::uint8_t> bytes = good.Bytes(ColourAt);
    ASSERT_TRUE(DecodeBmp(bytes).has_value());

    std::vector<std::uint8_t> notBitmap = bytes;
    notBitmap[0] = 'X';
    EXPECT_FALSE(DecodeBmp(notBitmap).has_value()) << "no BM signature";
    // The last byte of this bottom-up file is padding in the top row, so even missing padding
    // makes the decoder refuse.
    EXPECT_FALSE(DecodeBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)).has_value())
        << "a row cut short";
    // Twenty bytes end partway through the 40-byte information header.
    EXPECT_FALSE(DecodeBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20)).has_value())
        << "a header cut short";
    EXPECT_FALSE(DecodeBmp({}).has_value()) << "nothing";

    TBmpFile compressed;
    compressed.bits = 8;
    // Compression 1 is 8-bit run-length coding, which the decoder does not accept.
    compressed.compression = 1;
    compressed.palette = {{0, 0, 0}};
    EXPECT_FALSE(DecodeBmp(compressed.Bytes([](int, int) { return 0; })).has_value()) << "run-length coding";

    TBmpFile outsidePalette;
    outsidePalette.bits = 8;
    outsidePalette.palette = {{0, 0, 0}, {1, 1, 1}};
    // With two palette entries and a width of 3, pixel x 2 uses index 2, one past the end.
    EXPECT_FALSE(DecodeBmp(outsidePalette.Bytes([](int x, int) { return x; })).has_value())
        << "an index beyond the palette";

    std::vector<std::uint8_t> huge = bytes;
    // A width and height of 2^20 claim far more pixels than the decoder allows and far more bytes
    // than the file holds.
    Put32(huge, 18, 1u << 20);
    Put32(huge, 22, 1u << 20);
    EXPECT_FALSE(DecodeBmp(huge).has_value()) << "too many pixels";
    std::vector<std::uint8_t> noWidth = bytes;
    Put32(noWidth, 18, 0);
    EXPECT_FALSE(DecodeBmp(noWidth).has_value()) << "no width";
    std::vector<std::uint8_t> sixteen = bytes;
    // Changing only the bit count at offset 28 keeps every other field valid, so 16 bits a pixel
    // is the one reason for refusal.
    Put16(sixteen, 28, 16);
    EXPECT_FALSE(DecodeBmp(sixteen).has_value()) << "16 bits a pixel";
}

TEST(BmpDecoderTest, ReadsTheWindowsBackground) {
    std::ifstream file(std::string(TIKMER_SOURCE_DIR) + "/assets/oknon.bmp", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const std::optional<TRgbPixels> pixels = DecodeBmp(bytes);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->Width(), 444);
    EXPECT_EQ(pixels->Height(), 383);
    // The bottom-left pixel, the first one stored, is the key colour the window leaves out.
    EXPECT_EQ(Read(*pixels, 0, 382), (TColour{bytes[56], bytes[55], bytes[54]}));
}

} // namespace
