#include "tools/artgen/IcoWriter.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr int DirectoryHeaderSize = 6;
constexpr int DirectoryEntrySize = 16;
constexpr int DibHeaderSize = 40;
constexpr int LargestBmpEntry = 128;

void Append16(QByteArray& bytes, std::uint32_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void Append32(QByteArray& bytes, std::uint32_t value) {
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

QByteArray EncodePng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Quality 0 asks Qt for the strongest zlib level; the pixels are unaffected.
    writer.setQuality(0);
    if (!writer.write(picture)) {
        throw std::runtime_error("cannot encode the icon's PNG: " + writer.errorString().toStdString());
    }
    return bytes;
}

// The DIB of an icon entry: its header gives twice the height, for the colour rows and the mask rows
// that follow them. The mask marks the fully transparent pixels for readers that ignore the alpha.
QByteArray EncodeDib(const QImage& picture) {
    const int side = picture.width();
    const int maskStride = (side + 31) / 32 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(side * side * 4 + maskStride * side);
    QByteArray bytes;
    Append32(bytes, DibHeaderSize);
    Append32(bytes, static_cast<std::uint32_t>(side));
    Append32(bytes, static_cast<std::uint32_t>(2 * side));
    Append16(bytes, 1);  // planes
    Append16(bytes, 32); // bits per pixel
    Append32(bytes, 0);  // BI_RGB
    Append32(bytes, pixelBytes);
    Append32(bytes, 0); // pixels per metre, across and down
    Append32(bytes, 0);
    Append32(bytes, 0); // colours used and important
    Append32(bytes, 0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            bytes.append(static_cast<char>(qBlue(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qRed(pixel)));
            bytes.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(picture.pixel(x, y)) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        bytes.append(row);
    }
    return bytes;
}

} // namespace

QByteArray IcoWriter::Encode(const std::vector<QImage>& pictures) {
    std::vector<QByteArray> entries;
    for (const QImage& picture : pictures) {
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256) {
            throw std::runtime_error("an icon picture must be square and 1 to 256 pixels, not " +
                                     std::to_string(picture.width()) + " x " +
                                     std::to_string(picture.height()));
        }
        const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
        entries.push_back(straight.width() > LargestBmpEntry ? EncodePng(straight) : EncodeDib(straight));
    }

    QByteArray file;
    Append16(file, 0); // reserved
    Append16(file, 1); // an icon, not a cursor
    Append16(file, static_cast<std::uint32_t>(entries.size()));
    auto offset = static_cast<std::uint32_t>(DirectoryHeaderSize + DirectoryEntrySize * entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // The directory writes 256 as 0: its width and height are single bytes.
        const int side = pictures[index].width();
        file.append(static_cast<char>(side & 0xFF));
        file.append(static_cast<char>(side & 0xFF));
        file.append('\0'); // no palette
        file.append('\0'); // reserved
        Append16(file, 1); // planes
        Append16(file, 32);
        Append32(file, static_cast<std::uint32_t>(entries[index].size()));
        Append32(file, offset);
        offset += static_cast<std::uint32_t>(entries[index].size());
    }
    for (const QByteArray& entry : entries) {
        file.append(entry);
    }
    return file;
}
