/*
 * Turns a colour-keyed RGB32 surface into ARGB pixels: pixels in the key colour become
 * transparent, all others opaque. One function refreshes an area of a kept target, the other
 * builds an image for one rectangle; both copy through the same row copier.
 */
#include "platform/ui/qt/SeeThroughPixels.h"

namespace {

void CopyRow(const QRgb* from, QRgb* to, int count, QRgb keyColor) {
    for (int x = 0; x < count; ++x) {
        // The top byte of an RGB32 pixel is ignored, so only red, green and blue are compared:
        // 0xFF00FF00 with key 0x00FF00 becomes 0.
        const QRgb color = from[x] & 0xFFFFFFu;
        to[x] = color == keyColor ? 0u : (0xFF000000u | color);
    }
}

} // namespace

void CopyWithKeySeeThrough(const QImage& surface, const QRegion& area, std::uint32_t key, QImage& target) {
    const QRect whole = surface.rect();
    QRegion todo = area;
    // A freshly made target holds undefined pixels, so the whole surface is copied instead of just
    // area.
    if (target.size() != surface.size() || target.format() != QImage::Format_ARGB32_Premultiplied) {
        target = QImage(surface.size(), QImage::Format_ARGB32_Premultiplied);
        todo = QRegion(whole);
    }
    const QRgb keyColor = key & 0xFFFFFFu;
    for (const QRect& rect : todo) {
        const QRect part = rect.intersected(whole);
        for (int y = part.top(); y <= part.bottom(); ++y)
            CopyRow(reinterpret_cast<const QRgb*>(surface.constScanLine(y)) + part.left(),
                    reinterpret_cast<QRgb*>(target.scanLine(y)) + part.left(), part.width(), keyColor);
    }
}

QImage KeySeeThroughPart(const QImage& surface, const QRect& part, std::uint32_t key) {
    const QRect inside = part.intersected(surface.rect());
    QImage pixels(inside.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb keyColor = key & 0xFFFFFFu;
    for (int y = 0; y < inside.height(); ++y)
        CopyRow(reinterpret_cast<const QRgb*>(surface.constScanLine(inside.top() + y)) + inside.left(),
                reinterpret_cast<QRgb*>(pixels.scanLine(y)), inside.width(), keyColor);
    return pixels;
}
