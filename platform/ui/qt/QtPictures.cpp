/*
 * Moves pictures between the program's ARGB pixel buffers and QImage, either viewing the picture's
 * memory in place or copying it row by row.
 */
#include "platform/ui/qt/QtPictures.h"

#include <cstring>

QImage QImageView(const TArgbPixels& picture) {
    if (picture.Empty())
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(picture.Row(0)), picture.Width(), picture.Height(),
                  static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
}

QImage ToQImage(const TArgbPixels& picture) {
    return QImageView(picture).copy();
}

TArgbPixels ToArgbPixels(const QImage& image) {
    if (image.isNull())
        return TArgbPixels();
    // Converting first means any source format, indexed or without alpha, arrives as four
    // premultiplied bytes per pixel, the picture's own layout.
    const QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    TArgbPixels picture(converted.width(), converted.height());
    for (int y = 0; y < converted.height(); ++y)
        std::memcpy(picture.Row(y), converted.constScanLine(y),
                    static_cast<std::size_t>(converted.width()) * 4);
    return picture;
}
