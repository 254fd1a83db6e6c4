#include "tests/artwork/ArtworkFiles.h"

#include "Dane/Dane.h"
#include "TikmerKod/description/GrafikaDescription.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::uint32_t little32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

int little16(const QByteArray& bytes, int at) {
    return static_cast<unsigned char>(bytes.at(at)) | (static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

std::uint32_t big32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

} // namespace

const std::vector<StoredPicture>& storedPictures() {
    static const std::vector<StoredPicture> pictures{
        {"tlo", "oknon.bmp", 3, 444, 383}, {"wskaz", "ok.png", 0, 180, 180}, {"punkt", "a.png", 2, 12, 12},
        {"min0", "min0.png", 0, 33, 25},   {"min1", "min1.png", 0, 33, 25},  {"zam1", "zam.png", 0, 34, 25},
        {"zam0", "zam0.png", 0, 34, 25},   {"pa0", "pa0.png", 0, 66, 24},    {"pa1", "pa1.png", 0, 66, 24},
        {"pb0", "pb0.png", 0, 66, 24},     {"pb1", "pb1.png", 0, 66, 24},    {"pc0", "pc0.png", 0, 66, 24},
        {"pc1", "pc1.png", 0, 66, 24},     {"s0", "s0.png", 0, 29, 44},      {"s1", "s1.png", 0, 29, 44},
        {"r0", "r0.png", 0, 32, 36},       {"r1", "r1.png", 0, 32, 36},      {"l0", "l0.png", 0, 32, 35},
        {"l1", "l1.png", 0, 32, 35},
    };
    return pictures;
}

QByteArray storeItemBytes(const QString& name, int* compressionBeforeExtract) {
    TDane store(nullptr);
    ReadGrafikaDescription(store);
    TDaneItem* item = store.ItemByName(name.toStdString());
    if (item == nullptr) {
        ADD_FAILURE() << "the store has no item " << name.toStdString();
        return {};
    }
    if (compressionBeforeExtract != nullptr) {
        *compressionBeforeExtract = static_cast<int>(item->Compression());
    }
    TStream& stream = item->ExtractStream();
    QByteArray bytes(static_cast<qsizetype>(stream.Size()), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

QByteArray assetFileBytes(const QString& fileName) {
    QFile file(QString(TIKMER_SOURCE_DIR) + "/assets/" + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read assets/" << fileName.toStdString();
        return {};
    }
    return file.readAll();
}

bool parsePngHeader(const QByteArray& bytes, PngHeader& header) {
    if (bytes.size() < 33 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || big32(bytes, 8) != 13 ||
        bytes.mid(12, 4) != "IHDR") {
        return false;
    }
    header.width = big32(bytes, 16);
    header.height = big32(bytes, 20);
    header.bitDepth = static_cast<unsigned char>(bytes.at(24));
    header.colourType = static_cast<unsigned char>(bytes.at(25));
    header.interlace = static_cast<unsigned char>(bytes.at(28));
    return true;
}

bool parseBmpHeader(const QByteArray& bytes, BmpHeader& header) {
    if (bytes.size() < 54 || !bytes.startsWith("BM")) {
        return false;
    }
    header.fileSize = little32(bytes, 2);
    header.pixelOffset = little32(bytes, 10);
    header.infoSize = little32(bytes, 14);
    header.width = static_cast<std::int32_t>(little32(bytes, 18));
    header.height = static_cast<std::int32_t>(little32(bytes, 22));
    header.planes = little16(bytes, 26);
    header.bitsPerPixel = little16(bytes, 28);
    header.compression = little32(bytes, 30);
    return true;
}

QImage decodeBmp24(const QByteArray& bytes) {
    BmpHeader header;
    if (!parseBmpHeader(bytes, header) || header.bitsPerPixel != 24 || header.width <= 0 ||
        header.height <= 0) {
        return {};
    }
    const int stride = (header.width * 3 + 3) & ~3;
    if (bytes.size() <
        static_cast<qsizetype>(header.pixelOffset) + static_cast<qsizetype>(stride) * header.height) {
        return {};
    }
    QImage image(header.width, header.height, QImage::Format_RGB32);
    for (int y = 0; y < header.height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.constData()) + header.pixelOffset +
                          static_cast<qsizetype>(header.height - 1 - y) * stride;
        for (int x = 0; x < header.width; ++x) {
            image.setPixel(x, y, qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
        }
    }
    return image;
}

QImage decodePng(const QByteArray& bytes) {
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) {
        return {};
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}
