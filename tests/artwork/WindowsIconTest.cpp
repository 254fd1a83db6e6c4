/*
 * These tests read the Windows icon file by hand: a 6-byte header, a directory of 16-byte
 * little-endian entries, then each image as a PNG or a 32-bit DIB. ReadDirectory parses the
 * directory, and DecodeEntry turns one entry's bytes into a QImage, trying PNG first and falling
 * back to DecodeIconDib. The tests then require one entry per size, packed end to end with no
 * gaps. Each entry must show the stopwatch at its size, and the 48-pixel entry must match the PNG
 * icon pixel for pixel.
 */
#include "tests/artwork/ArtworkFiles.h"

#include <QImage>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int DirectoryEntrySize = 16;
constexpr int DibHeaderSize = 40;

// Reads length bytes as a little-endian unsigned value, building it from the highest byte down.
// For example, the bytes 0x10 0x00 with length 2 give 16.
std::uint32_t Little(const QByteArray& bytes, qsizetype at, int length) {
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

struct IconEntry {
    int side = 0;
    int planes = 0;
    int bitsPerPixel = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// The directory of an icon file; fails the calling test where the header is not an icon's.
std::vector<IconEntry> ReadDirectory(const QByteArray& file) {
    // An icon file starts with a reserved zero word, then type 1, then the entry count.
    if (file.size() < 6 || Little(file, 0, 2) != 0 || Little(file, 2, 2) != 1) {
        ADD_FAILURE() << "not an icon file";
        return {};
    }
    const int count = static_cast<int>(Little(file, 4, 2));
    if (file.size() < 6 + count * DirectoryEntrySize) {
        ADD_FAILURE() << "the directory of " << count << " entries runs past the end of the file";
        return {};
    }
    std::vector<IconEntry> entries;
    for (int index = 0; index < count; ++index) {
        const qsizetype at = 6 + index * DirectoryEntrySize;
        // Width and height are single bytes, and 0 stands for 256. The push_back maps 0 to 256.
        const int width = static_cast<unsigned char>(file.at(at));
        const int height = static_cast<unsigned char>(file.at(at + 1));
        EXPECT_EQ(width, height) << "entry " << index;
        // Fields are taken at their fixed offsets in the entry: planes at 4, bits per pixel at 6,
        // byte size at 8 and file offset at 12.
        entries.push_back({width == 0 ? 256 : width, static_cast<int>(Little(file, at + 4, 2)),
                           static_cast<int>(Little(file, at + 6, 2)), Little(file, at + 8, 4),
                           Little(file, at + 12, 4)});
    }
    return entries;
}

// A 32-bit icon DIB: colour rows then mask rows, both bottom-up. Checks the header against the entry's
// size and that the mask marks exactly the fully transparent pixels.
QImage DecodeIconDib(const QByteArray& dib, int side) {
    // Mask rows are 1 bit per pixel, padded to a multiple of 4 bytes. For 48 pixels that is (48 +
    // 31) / 32 * 4 = 8 bytes, so a 48-pixel DIB holds 40 + 9216 + 384 = 9640 bytes.
    const int maskStride = (side + 31) / 32 * 4;
    const qsizetype expectedSize =
        DibHeaderSize + static_cast<qsizetype>(side) * side * 4 + static_cast<qsizetype>(maskStride) * side;
    if (dib.size() != expectedSize || Little(dib, 0, 4) != DibHeaderSize) {
        ADD_FAILURE() << "a " << side << "-pixel DIB of " << dib.size() << " bytes, not " << expectedSize;
        return {};
    }
    EXPECT_EQ(Little(dib, 4, 4), static_cast<std::uint32_t>(side));
    // The DIB height counts the colour rows and the mask rows together, so it is twice the side.
    EXPECT_EQ(Little(dib, 8, 4), static_cast<std::uint32_t>(2 * side)) << "colour and mask rows";
    EXPECT_EQ(Little(dib, 12, 2), 1u);
    EXPECT_EQ(Little(dib, 14, 2), 32u);
    EXPECT_EQ(Little(dib, 16, 4), 0u) << "uncompressed";
    QImage image(side, side, QImage::Format_ARGB32);
    const qsizetype maskStart = DibHeaderSize + static_cast<qsizetype>(side) * side * 4;
    int maskMismatches = 0;
    for (int row = 0; row < side; ++row) {
        // Rows are stored bottom-up, so stored row 0 is the image's last line.
        const int y = side - 1 - row;
        for (int x = 0; x < side; ++x) {
            const qsizetype pixel = DibHeaderSize + (static_cast<qsizetype>(row) * side + x) * 4;
            const auto byte = [&](int index) { return static_cast<unsigned char>(dib.at(pixel + index)); };
            // Pixel bytes are stored in blue, green, red, alpha order.
            image.setPixel(x, y, qRgba(byte(2), byte(1), byte(0), byte(3)));
            const auto maskByte = static_cast<unsigned char>(dib.at(maskStart + row * maskStride + x / 8));
            // Mask bits run from the most significant bit, so pixel x is bit 7 - x % 8 of byte x /
            // 8. A set bit must coincide with alpha 0.
            const bool masked = (maskByte & (0x80 >> (x % 8))) != 0;
            maskMismatches += masked != (byte(3) == 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(maskMismatches, 0) << "the mask must mark the fully transparent pixels, and only them";
    return image;
}

QImage DecodeEntry(const QByteArray& bytes, int side) {
    PngHeader png;
    // If the entry's bytes parse as a PNG header, it is a PNG entry; otherwise the bytes are
    // treated as a DIB.
    if (ParsePngHeader(bytes, png)) {
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(side));
        EXPECT_EQ(png.height, static_cast<std::uint32_t>(side));
        EXPECT_EQ(png.colorType, 6) << "RGBA";
        return DecodePng(bytes);
    }
    return DecodeIconDib(bytes, side);
}

} // namespace

TEST(WindowsIcon, DirectoryListsEachSizeOnceWithEntriesPackedInsideTheFile) {
    const QByteArray file = AssetFileBytes("icon/tikmer.ico");
    const std::vector<IconEntry> entries = ReadDirectory(file);
    std::vector<int> sides;
    // The first image must begin right after the directory, at 6 + 16 per entry. Each following
    // image must begin where the previous one ends.
    auto expectedOffset = static_cast<std::uint32_t>(6 + entries.size() * DirectoryEntrySize);
    for (const IconEntry& entry : entries) {
        SCOPED_TRACE(entry.side);
        sides.push_back(entry.side);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitsPerPixel, 32);
        EXPECT_EQ(entry.offset, expectedOffset) << "entries follow the directory and each other";
        EXPECT_LE(static_cast<qsizetype>(entry.offset) + entry.size, file.size());
        expectedOffset = entry.offset + entry.size;
    }
    EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 256}));
    // After the loop, expectedOffset is the end of the last image, which must be the end of the
    // file.
    EXPECT_EQ(expectedOffset, static_cast<std::uint32_t>(file.size())) << "nothing after the last entry";
}

TEST(WindowsIcon, EveryEntryDecodesToTheStopwatchAtItsSize) {
    const QByteArray file = AssetFileBytes("icon/tikmer.ico");
    for (const IconEntry& entry : ReadDirectory(file)) {
        SCOPED_TRACE(entry.side);
        // Checked before mid so that a bad offset or size is reported instead of decoding a
        // truncated slice.
        if (static_cast<qsizetype>(entry.offset) + entry.size > file.size()) {
            ADD_FAILURE() << "the entry runs past the end of the file";
            continue;
        }
        const QImage icon = DecodeEntry(file.mid(entry.offset, entry.size), entry.side);
        ASSERT_EQ(icon.size(), QSize(entry.side, entry.side));
        // Positions are given on a 48-unit drawing and scaled by unit. For a 16-pixel entry, unit
        // is 1/3, so the point (24, 27) becomes (8, 9).
        const double unit = entry.side / 48.0;
        EXPECT_EQ(qAlpha(icon.pixel(0, entry.side - 1)), 0) << "the corner beside the case is transparent";
        // The red hand, somewhere on the face (radius 15.5 about (24, 27) of the 48-unit drawing).
        int red = 0;
        for (int y = 0; y < entry.side; ++y) {
            for (int x = 0; x < entry.side; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                const bool onFace = std::hypot(x + 0.5 - 24 * unit, y + 0.5 - 27 * unit) < 15.5 * unit;
                // A red pixel here is fully opaque, with red above 150 and more than twice its
                // green, and lies within the face circle.
                red += onFace && qAlpha(pixel) == 255 && qRed(pixel) > 150 && qRed(pixel) > 2 * qGreen(pixel)
                           ? 1
                           : 0;
            }
        }
        EXPECT_GT(red, 0) << "no red hand on the face";
        EXPECT_EQ(qAlpha(icon.pixel(static_cast<int>(24 * unit), static_cast<int>(27 * unit))), 255);
        // The light face between the hub and the case, left of the hand.
        const QRgb face = icon.pixel(static_cast<int>(17 * unit), static_cast<int>(33 * unit));
        // All three channels must average above 180.
        EXPECT_GT(qRed(face) + qGreen(face) + qBlue(face), 3 * 180) << "the dial's face is light";
    }
}

TEST(WindowsIcon, FortyEightPixelEntryHasThePngIconsPixels) {
    const QByteArray file = AssetFileBytes("icon/tikmer.ico");
    const QImage png = DecodePng(AssetFileBytes("icon/tikmer.png"));
    ASSERT_EQ(png.size(), QSize(48, 48));
    bool found = false;
    for (const IconEntry& entry : ReadDirectory(file)) {
        // Only an entry that lies wholly inside the file is decoded. found stays false when no
        // such 48-pixel entry exists.
        if (entry.side == 48 && static_cast<qsizetype>(entry.offset) + entry.size <= file.size()) {
            found = true;
            EXPECT_EQ(DecodeEntry(file.mid(entry.offset, entry.size), 48), png);
        }
    }
    EXPECT_TRUE(found);
}
