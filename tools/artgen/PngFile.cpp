/*
 * Saves a picture as PNG through Qt, then reads the file's start back to confirm its size, bit
 * depth 8, colour type 6 and no interlacing. Any failure is thrown as std::runtime_error naming
 * the path.
 */
#include "tools/artgen/PngFile.h"

#include <QFile>
#include <QImageWriter>
#include <stdexcept>

namespace {

void VerifyHeader(const QString& path, const QSize& size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read back " + path.toStdString());
    }
    // 33 bytes cover the 8-byte signature, the chunk length and type, and the 13-byte IHDR data
    // with its CRC. Width and height are big-endian at 16 and 20, depth at 24, colour type at 25,
    // and interlace at 28.
    const QByteArray head = file.read(33);
    const auto byte = [&](int index) { return static_cast<unsigned char>(head.at(index)); };
    const auto big32 = [&](int index) {
        return (byte(index) << 24) | (byte(index + 1) << 16) | (byte(index + 2) << 8) | byte(index + 3);
    };
    const bool ok = head.size() == 33 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" &&
                    big32(16) == size.width() && big32(20) == size.height() && byte(24) == 8 &&
                    byte(25) == 6 && byte(28) == 0;
    if (!ok) {
        throw std::runtime_error(path.toStdString() + " is not an 8-bit RGBA, non-interlaced PNG");
    }
}

} // namespace

void PngFile::Save(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    // Quality 0 asks Qt for the strongest zlib level; the pixels are unaffected.
    writer.setQuality(0);
    // Converting to ARGB32 hands the writer a format with an alpha channel, which the colour type
    // 6 check below relies on.
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
    VerifyHeader(path, image.size());
}
