/*
 * Builds the whole BMP in memory: a 14-byte file header, a 40-byte info header, then the rows from
 * the bottom up. Each pixel is written in blue, green, red order, each row is padded to a multiple
 * of 4 bytes, and the image's alpha is dropped.
 */
#include "tools/artgen/BmpWriter.h"

#include <cstdint>

namespace {

// Writes the value little-endian, low byte first, as every BMP field is stored.
void Put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

} // namespace

QByteArray BmpWriter::Encode(const QImage& image) {
    constexpr std::uint32_t HeadersSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 3780; // 96 dots per inch
    const int width = image.width();
    const int height = image.height();
    // Rows are padded to whole 4-byte units. A width of 5 gives 15 bytes, and (15 + 3) & ~3 is 16,
    // so one zero byte ends each row.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(HeadersSize + pixelBytes));
    out.append("BM");
    // The file size field counts both headers as well as the pixel bytes.
    Put32(out, HeadersSize + pixelBytes);
    Put32(out, 0);
    Put32(out, HeadersSize);

    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0); // no compression
    Put32(out, pixelBytes);
    Put32(out, PixelsPerMetre);
    Put32(out, PixelsPerMetre);
    Put32(out, 0);
    Put32(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad) {
            out.append('\0');
        }
    }
    return out;
}
