#include "platform/ui/qt/SeeThroughPixels.h"

void CopyWithKeySeeThrough(const QImage& surface, const QRegion& area, std::uint32_t key, QImage& target) {
    const QRect whole = surface.rect();
    QRegion todo = area;
    if (target.size() != surface.size() || target.format() != QImage::Format_ARGB32_Premultiplied) {
        target = QImage(surface.size(), QImage::Format_ARGB32_Premultiplied);
        todo = QRegion(whole);
    }
    const QRgb keyColor = key & 0xFFFFFFu;
    for (const QRect& rect : todo) {
        const QRect part = rect.intersected(whole);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = part.left(); x <= part.right(); ++x) {
                const QRgb color = from[x] & 0xFFFFFFu;
                to[x] = color == keyColor ? 0u : (0xFF000000u | color);
            }
        }
    }
}
