/*
 * Supplies the artwork tests' helpers: a list of the stored pictures with the size each must have,
 * taken from the stored-file table and the window's controls; an item's bytes read back through a
 * freshly filled store; asset files read from the source tree; and hand-written PNG and BMP header
 * parsers with a 24-bit BMP decoder. Each helper fails the calling test and returns an empty value
 * when its input cannot be found or read.
 */
#include "tests/artwork/ArtworkFiles.h"

#include "Dane/Dane.h"
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/description/GrafikaDescription.h"
#include "TikmerKod/description/RequiredItem.h"
#include "TikmerKod/description/StoredPictures.h"
#include "platform/core/Exception.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Little-endian read of four bytes starting at at.
std::uint32_t Little32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

int Little16(const QByteArray& bytes, int at) {
    return static_cast<unsigned char>(bytes.at(at)) | (static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

// Big-endian read, as PNG stores its integers.
std::uint32_t Big32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The hand picture has a size of its own: it is turned within the larger ipng.
constexpr int HandPictureSide = 180;

// A button's pictures have exactly its size; the background has the window's, the dot its control's.
QSize PictureSize(std::string_view item) {
    // The hand picture is matched first, because no control's bounds give its size.
    if (item == PictureOf("ipng"))
        return {HandPictureSide, HandPictureSide};
    // The first control whose normal or hover picture is the item gives the size.
    for (const ControlDescription& control : ControlTable)
        if (control.picture == item || control.hoverPicture == item)
            return {control.bounds.width, control.bounds.height};
    ADD_FAILURE() << "no control of the window shows " << item;
    return {};
}

} // namespace

std::vector<StoredPicture> StoredPictures() {
    std::vector<StoredPicture> pictures;
    for (const StoredPictureFile& stored : StoredPictureFiles)
        pictures.push_back({FromView(stored.item), FromView(stored.file), static_cast<int>(stored.level),
                            PictureSize(stored.item)});
    return pictures;
}

QByteArray StoreItemBytes(const QString& name, int* compressionBeforeExtract) {
    // Every call builds a new store and fills it from the packed description, so no state carries
    // over between calls.
    TDane store(nullptr);
    ReadGrafikaDescription(store);
    TDaneItem* item = nullptr;
    try {
        // RequiredItem throws when the item is absent; that becomes a test failure and an empty
        // result.
        item = &RequiredItem(store, name.toStdString());
    } catch (const Exception& error) {
        ADD_FAILURE() << error.Message();
        return {};
    }
    // The compression is read before ExtractStream, so it reports how the item was stored before
    // decoding.
    if (compressionBeforeExtract != nullptr) {
        *compressionBeforeExtract = static_cast<int>(item->Compression());
    }
    TStream& stream = item->ExtractStream();
    QByteArray bytes(static_cast<qsizetype>(stream.Size()), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

QByteArray AssetFileBytes(const QString& fileName) {
    QFile file(QString(TIKMER_SOURCE_DIR) + "/assets/" + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read assets/" << fileName.toStdString();
        return {};
    }
    return file.readAll();
}

bool ParsePngHeader(const QByteArray& bytes, PngHeader& header) {
    // 33 bytes is the 8-byte signature, the 4-byte length, the 4-byte type, the 13 bytes of IHDR
    // data and the 4-byte CRC; the first chunk must be an IHDR of length 13.
    if (bytes.size() < 33 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || Big32(bytes, 8) != 13 ||
        bytes.mid(12, 4) != "IHDR") {
        return false;
    }
    header.width = Big32(bytes, 16);
    header.height = Big32(bytes, 20);
    // Bytes 26 and 27, the compression and filter methods, are not read.
    header.bitDepth = static_cast<unsigned char>(bytes.at(24));
    header.colorType = static_cast<unsigned char>(bytes.at(25));
    header.interlace = static_cast<unsigned char>(bytes.at(28));
    return true;
}

bool ParseBmpHeader(const QByteArray& bytes, BmpHeader& header) {
    // 54 bytes is the 14-byte file header and a 40-byte info header.
    if (bytes.size() < 54 || !bytes.startsWith("BM")) {
        return false;
    }
    header.fileSize = Little32(bytes, 2);
    header.pixelOffset = Little32(bytes, 10);
    header.infoSize = Little32(bytes, 14);
    // Width and height are signed; a negative height, meaning top-down rows, is rejected by
    // DecodeBmp24.
    header.width = static_cast<std::int32_t>(Little32(bytes, 18));
    header.height = static_cast<std::int32_t>(Little32(bytes, 22));
    header.planes = Little16(bytes, 26);
    header.bitsPerPixel = Little16(bytes, 28);
    header.compression = Little32(bytes, 30);
    return true;
}

QImage DecodeBmp24(const QByteArray& bytes) {
    BmpHeader header;
    if (!ParseBmpHeader(bytes, header) || header.bitsPerPixel != 24 || header.width <= 0 ||
        header.height <= 0) {
        return {};
    }
    // Each row is padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, stored as 16.
    const int stride = (header.width * 3 + 3) & ~3;
    // Refuses a file too short to hold every padded row after the pixel offset.
    if (bytes.size() <
        static_cast<qsizetype>(header.pixelOffset) + static_cast<qsizetype>(stride) * header.height) {
        return {};
    }
    QImage image(header.width, header.height, QImage::Format_RGB32);
    for (int y = 0; y < header.height; ++y) {
        // Rows are stored bottom-up, so image row y comes from stored row height − 1 − y.
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.constData()) + header.pixelOffset +
                          static_cast<qsizetype>(header.height - 1 - y) * stride;
        for (int x = 0; x < header.width; ++x) {
            // Each pixel is stored as blue, green, red.
            image.setPixel(x, y, qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
        }
    }
    return image;
}

QImage DecodePng(const QByteArray& bytes) {
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) {
        return {};
    }
    // ARGB32 keeps colour and alpha unpremultiplied, so pixels compare directly against the file's
    // values.
    return image.convertToFormat(QImage::Format_ARGB32);
}
