#pragma once

#include <QByteArray>
#include <QImage>

// A Windows BMP of 24 bits per pixel, uncompressed, rows bottom-up, pixel data right after the
// 54 bytes of the two headers. Written by hand so that every byte of the layout is ours.
namespace BmpWriter {

QByteArray Encode(const QImage& image);

} // namespace BmpWriter
