// The quick path for plain pictures must give exactly what libpng alone gives, for good files and for
// damaged ones: the same pixels, the same stream position, the same exception and message.
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/PngDecoder.h"
#include "platform/graphics/PngImage.h"
#include "tests/platform/graphics/FailingStream.h"
#include "tests/platform/graphics/PngTestFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// What one decode produced: the picture's bytes, where the stream stopped, or the failure.
struct Outcome {
    // Set only when the decode threw an Exception; then failure holds its type name and message,
    // and every other field keeps its zero default.
    bool failed = false;
    std::string failure;
    int width = 0;
    int height = 0;
    int colorType = 0;
    // Red, green and blue bytes of every pixel, three per pixel; alpha holds one byte per pixel
    // and stays empty when the picture has no alpha.
    std::string color;
    std::string alpha;
    // Where the stream stood after a successful decode, so a decoder that reads past or short of
    // the picture's end shows up as a difference.
    std::int64_t position = 0;

    // Compares every field in order, so two outcomes match only if pixels, size, colour type,
    // position and failure text all agree.
    bool operator==(const Outcome&) const = default;
};

template <typename Decode>
Outcome DecodeBytes(const std::string& bytes, Decode decode, std::int64_t failAfter = -1) {
    // With no failAfter given, the stream gets a count 1000 past the data's length, so every byte
    // of the data lies below it.
    FailingStream stream(failAfter < 0 ? std::int64_t(bytes.size()) + 1000 : failAfter);
    // The qualified call runs TMemoryStream's Write without virtual dispatch, so filling the
    // stream bypasses any Write that FailingStream declares.
    stream.TMemoryStream::Write(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
    Outcome outcome;
    TPngImage image;
    try {
        decode(stream, image);
    } catch (const Exception& error) {
        outcome.failed = true;
        outcome.failure = std::string(typeid(error).name()) + ": " + error.Message();
        return outcome;
    }
    outcome.width = image.Width();
    outcome.height = image.Height();
    outcome.colorType = image.ColorType();
    // Read as one block from the first scanline: a 7 x 5 picture gives 105 colour bytes and 35
    // alpha bytes.
    const std::size_t pixels = std::size_t(image.Width()) * std::size_t(image.Height());
    outcome.color.assign(reinterpret_cast<const char*>(image.Scanline(0)), pixels * 3);
    if (image.HasAlpha())
        outcome.alpha.assign(reinterpret_cast<const char*>(image.AlphaScanline(0)), pixels);
    outcome.position = stream.Position();
    return outcome;
}

void Quick(TStream& stream, TPngImage& image) {
    TPngDecoder::Decode(stream, image);
}

void LibpngAlone(TStream& stream, TPngImage& image) {
    TPngDecoder::DecodeWithLibpng(stream, image);
}

// Runs both decoders on separate streams with the same bytes and failure point; the first check
// prints whichever failure text exists, so a one-sided failure stays readable.
void ExpectSameAsLibpng(const std::string& bytes, std::int64_t failAfter = -1) {
    const Outcome quick = DecodeBytes(bytes, Quick, failAfter);
    const Outcome reference = DecodeBytes(bytes, LibpngAlone, failAfter);
    EXPECT_EQ(quick.failed, reference.failed) << (quick.failed ? quick.failure : reference.failure);
    EXPECT_EQ(quick.failure, reference.failure);
    EXPECT_TRUE(quick == reference) << "the decoded pictures differ";
}

// Builds an 8-bit RGB (type 2) or RGBA (type 6) file from seeded random rows, so each seed gives
// the same file on every run.
std::string RandomPlainPng(int colorType, int width, int height, int filters, bool physicalSize,
                           unsigned seed) {
    std::mt19937 random(seed);
    RawPng raw;
    raw.width = width;
    raw.height = height;
    raw.colorType = colorType;
    raw.filters = filters;
    raw.physicalSize = physicalSize;
    const int channels = colorType == 6 ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(std::size_t(width * channels));
        // Runs of equal bytes between random ones, so that every filter has work that matters.
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = random() % 3 == 0 ? std::uint8_t(random()) : std::uint8_t(i > 0 ? row[i - 1] : y);
        raw.rows.push_back(row);
    }
    return EncodeRawPng(raw);
}

// Two colour types, six filter settings and four sizes make 48 files; the seed runs from 1 to 48,
// and whether it is even switches the pHYs chunk on and off.
TEST(PngQuickPath, AgreesWithLibpngOnEveryFilterAndSize) {
    unsigned seed = 1;
    for (const int colorType : {2, 6})
        for (const int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                  PNG_FILTER_PAETH, PNG_ALL_FILTERS})
            for (const auto& [width, height] :
                 {std::pair{1, 1}, std::pair{1, 9}, std::pair{7, 5}, std::pair{64, 33}}) {
                SCOPED_TRACE(testing::Message() << "type " << colorType << ", filters " << filters << ", "
                                                << width << " x " << height);
                const std::string png =
                    RandomPlainPng(colorType, width, height, filters, seed % 2 == 0, seed);
                ++seed;
                // Bytes after the file's end let the position check catch a decoder that reads
                // further than libpng does.
                ExpectSameAsLibpng(png + "next bytes");
            }
}

// Mostly transparent black, as the artwork is: rows that are all zero, and rows whose only other
// pixels sit at the start, the end or in between, at every width up to a few words of bytes.
TEST(PngQuickPath, AgreesOnTransparentRowsWithFewPixels) {
    std::mt19937 random(3);
    for (int width = 1; width <= 13; ++width) {
        SCOPED_TRACE(width);
        RawPng raw;
        raw.width = width;
        raw.height = 3 * width + 1;
        raw.colorType = 6;
        for (int y = 0; y < raw.height; ++y) {
            std::vector<std::uint8_t> row(std::size_t(width * 4), 0);
            if (y > 0) {
                // Row y from 1 on holds 1 + (y - 1) / width pixels from x = (y - 1) % width, cut
                // at the right edge, each channel 1 to 255: at width 4, rows 1 to 4 hold one pixel
                // at x 0 to 3, rows 5 to 8 hold two, and row 12 holds only one, at x 3. Row 0
                // stays all zero.
                const int x = (y - 1) % width;
                const int count = 1 + (y - 1) / width;
                for (int i = x; i < std::min(width, x + count); ++i)
                    for (int c = 0; c < 4; ++c)
                        row[std::size_t(4 * i + c)] = std::uint8_t(1 + random() % 255);
            }
            raw.rows.push_back(row);
        }
        const std::string png = EncodeRawPng(raw);
        const Outcome quick = DecodeBytes(png, Quick);
        // Ends the whole test at the first width the quick path fails on, since comparing against
        // libpng then tells nothing more.
        ASSERT_FALSE(quick.failed) << quick.failure;
        EXPECT_TRUE(quick == DecodeBytes(png, LibpngAlone));
    }
}

TEST(PngQuickPath, ArtworkPictureDecodesAlike) {
    const std::string png = RandomPlainPng(6, 180, 180, PNG_ALL_FILTERS, true, 77);
    const Outcome quick = DecodeBytes(png, Quick);
    ASSERT_FALSE(quick.failed) << quick.failure;
    EXPECT_TRUE(quick == DecodeBytes(png, LibpngAlone));
}

// Every single damaged byte and every cut of a small file, quick path or not, ends as libpng ends.
TEST(PngQuickPath, DamagedAndTruncatedFilesEndAsWithLibpng) {
    for (const int colorType : {2, 6}) {
        const std::string png =
            RandomPlainPng(colorType, 5, 4, PNG_ALL_FILTERS, true, 40u + unsigned(colorType));
        for (std::size_t offset = 0; offset < png.size(); ++offset)
            for (const int mask : {0x01, 0x80, 0xFF}) {
                SCOPED_TRACE(testing::Message()
                             << "type " << colorType << ", byte " << offset << " ^ " << mask);
                std::string damaged = png;
                damaged[offset] = char(damaged[offset] ^ mask);
                ExpectSameAsLibpng(damaged);
            }
        // Every prefix, from zero bytes up to one byte short of the whole file.
        for (std::size_t cut = 0; cut < png.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "type " << colorType << ", cut at " << cut);
            ExpectSameAsLibpng(png.substr(0, cut));
        }
    }
}

TEST(PngQuickPath, StreamFailureAtEveryByteEndsAsWithLibpng) {
    const std::string png = RandomPlainPng(6, 6, 3, PNG_ALL_FILTERS, true, 5);
    // Counts from 0 up to and including the file's length.
    for (std::int64_t failAfter = 0; failAfter <= std::int64_t(png.size()); ++failAfter) {
        SCOPED_TRACE(failAfter);
        ExpectSameAsLibpng(png, failAfter);
    }
}

} // namespace
