#pragma once

#include "platform/ui/ArgbPixels.h"

#include <QImage>

// A QImage over the picture's own pixels, without a copy: valid while the picture lives unchanged.
QImage QImageView(const TArgbPixels& picture);
// A copy of the picture as a QImage of its own (ARGB32_Premultiplied); null for an empty picture.
QImage ToQImage(const TArgbPixels& picture);
// The image's pixels premultiplied, as a picture; an empty picture for a null image.
TArgbPixels ToArgbPixels(const QImage& image);
