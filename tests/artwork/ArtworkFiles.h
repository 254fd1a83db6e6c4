#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

// Reading the artwork back: item bytes through the program's packed asset store, and our own look at
// the PNG and BMP headers (a decoder would hide colour type, depth and interlacing).

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = -1;
    int colorType = -1;
    int interlace = -1;
};

struct BmpHeader {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int planes = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
};

// What the artwork of an item of the store must be: the file of assets/ it is packed from, its
// compression in the store (a TCompressionLevel ordinal) and its size.
struct StoredPicture {
    QString item;
    QString fileName;
    int compression;
    QSize size;
};

// The store's items in order, as the store's item list gives them.
std::vector<StoredPicture> StoredPictures();

// The decoded bytes of an item, read through a store freshly filled from the packed description, and
// the item's compression before it was decoded. Fails the calling test when the item is absent.
QByteArray StoreItemBytes(const QString& name, int* compressionBeforeExtract = nullptr);

QByteArray AssetFileBytes(const QString& fileName);

bool ParsePngHeader(const QByteArray& bytes, PngHeader& header);
bool ParseBmpHeader(const QByteArray& bytes, BmpHeader& header);

// The pixels of a 24-bit bottom-up BMP, decoded by hand, as an RGB32 image with row 0 at the top.
QImage DecodeBmp24(const QByteArray& bytes);

// A PNG decoded as non-premultiplied ARGB32.
QImage DecodePng(const QByteArray& bytes);
