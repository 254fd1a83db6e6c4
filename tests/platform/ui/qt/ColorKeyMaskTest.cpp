#include "platform/ui/qt/ColorKeyMask.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Key = qRgb(221, 48, 134);

QImage KeyedSurface() {
    QImage surface(40, 30, QImage::Format_RGB32);
    surface.fill(Key);
    QPainter painter(&surface);
    painter.fillRect(QRect(5, 5, 20, 10), Qt::white);
    painter.fillRect(QRect(10, 15, 4, 10), Qt::blue);
    return surface;
}

// The region holds a pixel exactly when that pixel is not in the key colour.
testing::AssertionResult MatchesSurface(const QRegion& region, const QImage& surface) {
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (region.contains(QPoint(x, y)) != ((surface.pixel(x, y) & 0xFFFFFFu) != (Key & 0xFFFFFFu)))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

TEST(ColorKeyMaskTest, TheRegionIsEveryPixelNotExactlyInTheKeyColour) {
    QImage surface = KeyedSurface();
    // One step off the key colour is opaque, like a blended edge over a key pixel.
    surface.setPixel(30, 20, qRgb(221, 48, 135));
    surface.setPixel(0, 0, qRgb(220, 48, 134));
    TColorKeyMask mask(Key);
    EXPECT_TRUE(mask.Update(surface, QRegion(surface.rect())));
    EXPECT_TRUE(MatchesSurface(mask.Region(), surface));
}

TEST(ColorKeyMaskTest, RebuildsOnlyWhenTheSetOfKeyPixelsChanges) {
    QImage surface = KeyedSurface();
    TColorKeyMask mask(Key);
    ASSERT_TRUE(mask.Update(surface, QRegion(surface.rect())));

    // Repainting opaque pixels in another opaque colour leaves the shape alone.
    QPainter(&surface).fillRect(QRect(6, 6, 10, 5), Qt::red);
    EXPECT_FALSE(mask.Update(surface, QRegion(6, 6, 10, 5)));

    // Covering key pixels, or uncovering them, changes it.
    QPainter(&surface).fillRect(QRect(30, 2, 5, 5), Qt::green);
    EXPECT_TRUE(mask.Update(surface, QRegion(30, 2, 5, 5)));
    EXPECT_TRUE(MatchesSurface(mask.Region(), surface));
    QPainter(&surface).fillRect(QRect(5, 5, 3, 3), QColor(Key));
    EXPECT_TRUE(mask.Update(surface, QRegion(0, 0, 10, 10)));
    EXPECT_TRUE(MatchesSurface(mask.Region(), surface));

    // Only the recomposed area is looked at.
    QPainter(&surface).fillRect(QRect(36, 26, 2, 2), Qt::green);
    EXPECT_FALSE(mask.Update(surface, QRegion(0, 0, 10, 10)));
}

// Rows wider than one word of the mask, changed in areas that start, end or lie wholly inside a word,
// or span several.
TEST(ColorKeyMaskTest, ChangesAcrossTheMaskWordsOfARowAreEachSeen) {
    const struct {
        QRect changed;
        bool toKey;
    } cases[] = {{{63, 0, 2, 1}, false},  {{64, 1, 1, 2}, false},  {{0, 2, 64, 1}, false},
                 {{60, 3, 80, 1}, false}, {{127, 0, 3, 4}, false}, {{129, 3, 1, 1}, false},
                 {{70, 0, 5, 1}, true},   {{63, 2, 1, 1}, true},   {{1, 0, 129, 4}, true}};
    for (const auto& c : cases) {
        QImage surface(130, 4, QImage::Format_RGB32);
        surface.fill(c.toKey ? qRgb(1, 2, 3) : Key);
        TColorKeyMask mask(Key);
        ASSERT_TRUE(mask.Update(surface, QRegion(surface.rect())));
        QPainter(&surface).fillRect(c.changed, c.toKey ? QColor(Key) : QColor(Qt::white));
        EXPECT_TRUE(mask.Update(surface, QRegion(c.changed))) << c.changed.x() << "," << c.changed.y();
        EXPECT_TRUE(MatchesSurface(mask.Region(), surface)) << c.changed.x() << "," << c.changed.y();
        EXPECT_FALSE(mask.Update(surface, QRegion(c.changed))) << c.changed.x() << "," << c.changed.y();
    }
}

TEST(ColorKeyMaskTest, ASurfaceWithoutKeyPixelsIsWhollyOpaque) {
    QImage surface(8, 4, QImage::Format_RGB32);
    surface.fill(Qt::white);
    TColorKeyMask mask(Key);
    EXPECT_TRUE(mask.Update(surface, QRegion()));
    EXPECT_EQ(mask.Region(), QRegion(0, 0, 8, 4));
}

} // namespace
