/*
 * Turns anti-aliased premultiplied layers into pictures cut out by the key colour, and checks a
 * flattened background for shapes that the key colour cannot describe. Flatten and ShapeButton
 * share one edge rule: pixels below CoverageThreshold alpha become key colour or transparent, and
 * the rest are composited over the outline colour and made opaque, with AvoidKey moving any
 * accidental key match to another colour. Problems reports its findings as text and leaves the
 * decision to the caller.
 */
#include "tools/artgen/KeyedImage.h"

#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/ArtPalette.h"

#include <QRect>
#include <vector>

namespace {

// Composites a premultiplied pixel over an opaque outline-coloured backdrop: each channel adds the
// outline channel weighted by the uncovered share, rounded to nearest. Example: at alpha 192, rest
// is 63, so an outline channel of 40 adds (40 * 63 + 127) / 255 = 10. The result is always opaque.
QRgb OverOutline(QRgb premultiplied) {
    const int rest = 255 - qAlpha(premultiplied);
    const QColor outline = ArtPalette::Outline;
    return qRgb(qRed(premultiplied) + (outline.red() * rest + 127) / 255,
                qGreen(premultiplied) + (outline.green() * rest + 127) / 255,
                qBlue(premultiplied) + (outline.blue() * rest + 127) / 255);
}

// A figure pixel must never come out in the key colour, or it would turn into a hole.
QRgb AvoidKey(QRgb pixel) {
    return KeyedImage::IsKey(pixel) ? qRgb(221, 48, 136) : pixel;
}

} // namespace

bool KeyedImage::IsKey(QRgb pixel) {
    // Only the colour channels are compared, so a pixel counts as key whatever its alpha byte
    // holds.
    return (pixel & 0xFFFFFF) == (ArtLayout::KeyColor.rgb() & 0xFFFFFF);
}

QImage KeyedImage::Flatten(const QImage& layer) {
    const QImage source = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage flat(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            out[x] =
                qAlpha(in[x]) < CoverageThreshold ? ArtLayout::KeyColor.rgb() : AvoidKey(OverOutline(in[x]));
        }
    }
    return flat;
}

QImage KeyedImage::ShapeButton(const QImage& windowLayer, const QImage& background, const QRect& rect) {
    const QImage source = windowLayer.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage button(rect.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rect.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(button.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const QRgb pixel = in[x];
            // rect is given in window coordinates, so the same offset finds the background pixel
            // that lies beneath the button pixel.
            const bool overKey = IsKey(background.pixel(rect.x() + x, rect.y() + y));
            // Over key colour, edges follow the Flatten rule so the button's rim matches the
            // background around it. Elsewhere, fully covered pixels stay opaque and partial ones
            // keep their alpha, unpremultiplied for the straight ARGB32 result.
            if (qAlpha(pixel) == 0 || (overKey && qAlpha(pixel) < CoverageThreshold)) {
                out[x] = qRgba(0, 0, 0, 0);
            } else if (overKey || qAlpha(pixel) == 255) {
                out[x] = AvoidKey(OverOutline(pixel)) | 0xFF000000;
            } else {
                out[x] = qUnpremultiply(pixel);
            }
        }
    }
    return button;
}

QStringList KeyedImage::Problems(const QImage& background) {
    QStringList found;
    const int width = background.width();
    const int height = background.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)}) {
        if (!IsKey(background.pixel(corner))) {
            found << QString("corner (%1, %2) is not key-coloured").arg(corner.x()).arg(corner.y());
        }
    }

    // Flood the key colour in from the border; whatever key-coloured pixel stays unreached is a hole.
    std::vector<char> reached(static_cast<size_t>(width) * height, 0);
    std::vector<QPoint> pending;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        // A pixel is marked when it is queued, not when it is popped, so it enters the stack at
        // most once.
        char& seen = reached[static_cast<size_t>(y) * width + x];
        if (!seen && IsKey(background.pixel(x, y))) {
            seen = 1;
            pending.emplace_back(x, y);
        }
    };
    for (int x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        visit(point.x() + 1, point.y());
        visit(point.x() - 1, point.y());
        visit(point.x(), point.y() + 1);
        visit(point.x(), point.y() - 1);
    }
    int keyPixels = 0;
    int holes = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (IsKey(background.pixel(x, y))) {
                ++keyPixels;
                holes += reached[static_cast<size_t>(y) * width + x] ? 0 : 1;
            }
        }
    }
    if (holes > 0) {
        found << QString("%1 key-coloured pixels lie inside the outline").arg(holes);
    }
    // A picture that is entirely key colour, or has no key colour at all, has no outline to cut
    // along.
    if (keyPixels == 0 || keyPixels == width * height) {
        found << "the picture has no outline";
    }
    return found;
}
