#include "platform/ui/qt/SeeThroughPixels.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Key = qRgb(221, 48, 134);

QImage KeyedSurface() {
    QImage surface(40, 30, QImage::Format_RGB32);
    surface.fill(Key);
    QPainter painter(&surface);
    painter.fillRect(QRect(5, 5, 20, 10), Qt::white);
    painter.fillRect(QRect(10, 15, 4, 10), Qt::black);
    painter.end();
    // One step off the key colour, like a blended edge over a key pixel, is the window's own.
    surface.setPixel(30, 20, qRgb(221, 48, 135));
    return surface;
}

// Within area every pixel of target is the surface's pixel, opaque, or fully transparent where the
// surface is in the key colour; outside area it is still outside.
testing::AssertionResult SeenThrough(const QImage& target, const QImage& surface, const QRegion& area,
                                     QRgb outside) {
    if (target.format() != QImage::Format_ARGB32_Premultiplied || target.size() != surface.size())
        return testing::AssertionFailure() << "format " << target.format();
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb source = surface.pixel(x, y);
            QRgb expected = outside;
            if (area.contains(QPoint(x, y)))
                expected = (source & 0xFFFFFFu) == (Key & 0xFFFFFFu) ? 0u : (source | 0xFF000000u);
            const QRgb actual = target.pixel(x, y);
            if (actual != expected)
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                   << actual << ", not " << expected;
        }
    }
    return testing::AssertionSuccess();
}

TEST(SeeThroughPixels, KeyPixelsBecomeTransparentAndTheRestOpaque) {
    const QImage surface = KeyedSurface();
    QImage target;
    // A target of another size or format is made anew, whole, whatever area is given.
    CopyWithKeySeeThrough(surface, QRegion(0, 0, 1, 1), Key, target);
    EXPECT_TRUE(SeenThrough(target, surface, QRegion(surface.rect()), 0));
}

TEST(SeeThroughPixels, OnlyTheGivenAreaIsCopied) {
    QImage surface = KeyedSurface();
    QImage target(surface.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb untouched = qRgba(1, 2, 3, 255);
    target.fill(untouched);
    // The white block turns key-coloured and a key strip turns green: both directions within the area.
    QPainter(&surface).fillRect(QRect(0, 8, 40, 4), QColor(Key));
    QPainter(&surface).fillRect(QRect(0, 26, 40, 2), Qt::green);
    const QRegion area = QRegion(0, 8, 40, 4) + QRegion(0, 26, 40, 2);
    CopyWithKeySeeThrough(surface, area, Key, target);
    EXPECT_TRUE(SeenThrough(target, surface, area, untouched));
}

TEST(SeeThroughPixels, APartComesAloneAndAsTheWholeCopyHasIt) {
    const QImage surface = KeyedSurface();
    QImage whole;
    CopyWithKeySeeThrough(surface, QRegion(surface.rect()), Key, whole);
    // Across the white block, the black bar, the key and the pixel one step off the key colour.
    const QRect part(3, 4, 30, 18);
    const QImage pixels = KeySeeThroughPart(surface, part, Key);
    ASSERT_EQ(pixels.format(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(pixels.size(), part.size());
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ASSERT_EQ(pixels.pixel(x, y), whole.pixel(part.left() + x, part.top() + y)) << x << ", " << y;
    EXPECT_EQ(pixels.pixel(0, 0), 0u);
    EXPECT_EQ(pixels.pixel(27, 16), qRgb(221, 48, 135));
}

TEST(SeeThroughPixels, APartReachingOutsideTheSurfaceIsCutToIt) {
    const QImage surface = KeyedSurface();
    const QImage pixels = KeySeeThroughPart(surface, QRect(35, 25, 20, 20), Key);
    EXPECT_EQ(pixels.size(), QSize(5, 5));
}

} // namespace
