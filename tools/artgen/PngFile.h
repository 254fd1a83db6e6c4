#pragma once

#include <QImage>
#include <QString>

// Writes a picture as PNG with 8-bit RGBA (colour type 6), not interlaced, and reads back its header to
// make sure the file is of that form.
namespace PngFile {

void Save(const QImage& image, const QString& path);

} // namespace PngFile
