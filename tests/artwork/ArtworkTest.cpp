#include "tests/artwork/ArtworkFiles.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr QRgb KeyColour = 0xFFDD3086; // red 221, green 48, blue 134
const QPointF DialCentre{108.0, 275.0};

bool isKey(QRgb pixel) {
    return (pixel | 0xFF000000) == KeyColour;
}

int luma(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

QImage storedPng(const char* name) {
    return decodePng(storeItemBytes(name));
}

QImage storedBackground() {
    return decodeBmp24(storeItemBytes("tlo"));
}

// The window's picture buttons: rectangle, idle item, hover item.
struct ButtonSpot {
    QRect rect;
    const char* idle;
    const char* hover;
};

const std::vector<ButtonSpot>& buttonSpots() {
    static const std::vector<ButtonSpot> spots{
        {{400, 160, 34, 25}, "zam0", "zam1"}, {{367, 160, 33, 25}, "min0", "min1"},
        {{173, 165, 32, 36}, "r0", "r1"},     {{300, 349, 66, 24}, "pb0", "pb1"},
        {{229, 349, 66, 24}, "pa0", "pa1"},   {{12, 162, 32, 35}, "l0", "l1"},
        {{95, 125, 29, 44}, "s0", "s1"},      {{370, 349, 66, 24}, "pc0", "pc1"},
    };
    return spots;
}

// A picture pixel drawn with its alpha over an opaque background pixel, as the window draws PNGs.
QRgb over(QRgb top, QRgb bottom) {
    const int alpha = qAlpha(top);
    auto mix = [&](int front, int back) { return (front * alpha + back * (255 - alpha) + 127) / 255; };
    return qRgb(mix(qRed(top), qRed(bottom)), mix(qGreen(top), qGreen(bottom)),
                mix(qBlue(top), qBlue(bottom)));
}

} // namespace

TEST(Artwork, StoreHoldsTheCommittedPicturesAtTheirCompression) {
    for (const StoredPicture& picture : storedPictures()) {
        SCOPED_TRACE(picture.name);
        int compression = -1;
        const QByteArray stored = storeItemBytes(picture.name, &compression);
        EXPECT_EQ(compression, picture.compression);
        EXPECT_EQ(stored, assetFileBytes(picture.fileName));
    }
}

TEST(Artwork, EveryPngIsEightBitRgbaNotInterlacedAtItsButtonsSize) {
    for (const StoredPicture& picture : storedPictures()) {
        if (QString(picture.fileName).endsWith(".bmp")) {
            continue;
        }
        SCOPED_TRACE(picture.name);
        const QByteArray bytes = storeItemBytes(picture.name);
        PngHeader header;
        ASSERT_TRUE(parsePngHeader(bytes, header));
        EXPECT_EQ(header.width, static_cast<std::uint32_t>(picture.width));
        EXPECT_EQ(header.height, static_cast<std::uint32_t>(picture.height));
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.colourType, 6);
        EXPECT_EQ(header.interlace, 0);
        EXPECT_EQ(decodePng(bytes).size(), QSize(picture.width, picture.height));
    }
}

TEST(Artwork, ButtonPicturesHaveExactlyTheirButtonsSize) {
    for (const ButtonSpot& spot : buttonSpots()) {
        for (const char* name : {spot.idle, spot.hover}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(storedPng(name).size(), spot.rect.size());
        }
    }
}

TEST(Artwork, BackgroundIsAn24BitBottomUpUncompressedBmp) {
    const QByteArray bytes = storeItemBytes("tlo");
    BmpHeader header;
    ASSERT_TRUE(parseBmpHeader(bytes, header));
    EXPECT_EQ(bytes.size(), 510210);
    EXPECT_EQ(header.fileSize, 510210u);
    EXPECT_EQ(header.pixelOffset, 54u);
    EXPECT_EQ(header.infoSize, 40u);
    EXPECT_EQ(header.width, 444);
    EXPECT_EQ(header.height, 383); // positive: rows bottom-up
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bitsPerPixel, 24);
    EXPECT_EQ(header.compression, 0u);
}

TEST(Artwork, BackgroundIsKeyColouredOutsideTheOutlineOnly) {
    const QImage background = storedBackground();
    ASSERT_EQ(background.size(), QSize(444, 383));
    for (const QPoint corner : {QPoint(0, 0), QPoint(443, 0), QPoint(0, 382), QPoint(443, 382)}) {
        EXPECT_TRUE(isKey(background.pixel(corner))) << corner.x() << "," << corner.y();
    }

    // Every key-coloured pixel must be reachable from the border through key-coloured pixels: one
    // enclosed by the figure would be a hole in the window.
    const int width = background.width();
    const int height = background.height();
    std::vector<char> reached(static_cast<size_t>(width) * height, 0);
    std::vector<QPoint> pending;
    auto visit = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height && !reached[y * width + x] &&
            isKey(background.pixel(x, y))) {
            reached[y * width + x] = 1;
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
    int enclosed = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isKey(background.pixel(x, y))) {
                ++keyPixels;
                enclosed += reached[y * width + x] ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(enclosed, 0);
    EXPECT_GT(keyPixels, width * height / 10) << "the window should have a shaped outline";
}

TEST(Artwork, BackgroundIsOpaqueUnderTheDialThePanelAndItsControls) {
    const QImage background = storedBackground();
    ASSERT_FALSE(background.isNull());
    auto keyPixelsIn = [&](const QRect& rect) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                count += isKey(background.pixel(x, y)) ? 1 : 0;
            }
        }
        return count;
    };
    const struct {
        const char* what;
        QRect rect;
    } solid[] = {
        {"czas", {72, 306, 74, 15}},
        {"czasy", {228, 194, 208, 153}},
        {"UsunZaznaczone", {229, 349, 66, 24}},
        {"UsunWszystkie", {300, 349, 66, 24}},
        {"Wyeksportuj", {370, 349, 66, 24}},
        {"Minimalizuj", {367, 160, 33, 25}},
        {"Zamknij", {400, 160, 34, 25}},
        {"punkt", {102, 269, 12, 12}},
    };
    for (const auto& area : solid) {
        EXPECT_EQ(keyPixelsIn(area.rect), 0) << area.what;
    }
    // The whole dial, out to where the 83-pixel hand reaches and beyond.
    int keyInDial = 0;
    for (int y = 175; y < 375; ++y) {
        for (int x = 8; x < 208; ++x) {
            if (std::hypot(x + 0.5 - DialCentre.x(), y + 0.5 - DialCentre.y()) <= 100.0) {
                keyInDial += isKey(background.pixel(x, y)) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(keyInDial, 0);
}

TEST(Artwork, DialHasSixtyMinuteMarksAroundThePivot) {
    const QImage background = storedBackground();
    ASSERT_FALSE(background.isNull());
    auto at = [&](double degrees, double radius) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const QPointF point = DialCentre + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
        return background.pixel(static_cast<int>(std::floor(point.x())),
                                static_cast<int>(std::floor(point.y())));
    };
    for (int mark = 0; mark < 60; ++mark) {
        SCOPED_TRACE(mark);
        EXPECT_LT(luma(at(mark * 6.0, 87.0)), 128) << "no mark on the dial";
        EXPECT_GT(luma(at(mark * 6.0 + 3.0, 87.0)), 200) << "no light face between the marks";
    }
}

TEST(Artwork, HandIsARedNeedleOnThePivotAndTransparentElsewhere) {
    const QImage hand = storedPng("wskaz");
    ASSERT_EQ(hand.size(), QSize(180, 180));
    int opaque = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 180; ++x) {
            const QRgb pixel = hand.pixel(x, y);
            const bool inNeedleBox = x >= 87 && x <= 93 && y >= 7 && y <= 87;
            if (!inNeedleBox) {
                ASSERT_EQ(qAlpha(pixel), 0) << "at " << x << "," << y;
            }
            if (qAlpha(pixel) == 0) {
                ASSERT_EQ(pixel, 0u) << "transparent pixels are transparent black, at " << x << "," << y;
            }
            if (qAlpha(pixel) == 255) {
                ++opaque;
                EXPECT_GE(qRed(pixel), 180);
                EXPECT_LE(qGreen(pixel), 60);
                EXPECT_LE(qBlue(pixel), 60);
            }
            // Mirror-symmetric about the pivot column edge x = 90, so the needle turns about the centre.
            ASSERT_EQ(qAlpha(pixel), qAlpha(hand.pixel(179 - x, y))) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(hand.pixel(0, 179), 0u);
    EXPECT_GT(opaque, 150);
    auto rowHasNeedle = [&](int y, int minimumAlpha) {
        for (int x = 87; x <= 93; ++x) {
            if (qAlpha(hand.pixel(x, y)) >= minimumAlpha) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(rowHasNeedle(7, 1)) << "the tip is in row 7";
    for (int y = 20; y <= 87; ++y) {
        EXPECT_TRUE(rowHasNeedle(y, 255)) << "the needle is solid down to its root, row " << y;
    }
}

TEST(Artwork, CentreDotIsCentredOnItsPicture) {
    const QImage dot = storedPng("punkt");
    ASSERT_EQ(dot.size(), QSize(12, 12));
    double sum = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const double alpha = qAlpha(dot.pixel(x, y));
            sum += alpha;
            sumX += alpha * (x + 0.5);
            sumY += alpha * (y + 0.5);
        }
    }
    ASSERT_GT(sum, 0);
    EXPECT_NEAR(sumX / sum, 6.0, 0.05);
    EXPECT_NEAR(sumY / sum, 6.0, 0.05);
    EXPECT_EQ(qAlpha(dot.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(dot.pixel(0, 0)), 0);
}

TEST(Artwork, ButtonsOverTheKeyColourLeaveNoHolesAndNoFringe) {
    const QImage background = storedBackground();
    ASSERT_FALSE(background.isNull());
    for (const ButtonSpot& spot : buttonSpots()) {
        for (const char* name : {spot.idle, spot.hover}) {
            SCOPED_TRACE(name);
            const QImage picture = storedPng(name);
            ASSERT_EQ(picture.size(), spot.rect.size());
            int seen = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    const QRgb beneath = background.pixel(spot.rect.x() + x, spot.rect.y() + y);
                    const QRgb shown = over(pixel, beneath);
                    seen += qAlpha(pixel) > 0 ? 1 : 0;
                    if (isKey(beneath)) {
                        // Over the see-through outside: either see-through or fully drawn, never a pink
                        // blend.
                        EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << "at " << x << "," << y;
                    } else {
                        EXPECT_FALSE(isKey(shown)) << "a hole at " << x << "," << y;
                    }
                    if (qAlpha(pixel) == 255) {
                        EXPECT_FALSE(isKey(pixel)) << "a hole at " << x << "," << y;
                    }
                }
            }
            EXPECT_GT(seen, picture.width() * picture.height() / 3) << "the button is hardly drawn";
        }
    }
}

TEST(Artwork, HoverPictureLightsUp) {
    const QImage background = storedBackground();
    ASSERT_FALSE(background.isNull());
    // Compare what the window shows in the button's rectangle with either picture.
    auto brightness = [&](const QImage& picture, const QRect& rect) {
        long long sum = 0;
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                sum += luma(over(picture.pixel(x, y), background.pixel(rect.x() + x, rect.y() + y)));
            }
        }
        return static_cast<double>(sum) / (rect.width() * rect.height());
    };
    for (const ButtonSpot& spot : buttonSpots()) {
        SCOPED_TRACE(spot.idle);
        EXPECT_GT(brightness(storedPng(spot.hover), spot.rect),
                  brightness(storedPng(spot.idle), spot.rect) + 5.0);
    }
}

TEST(Artwork, IconIsA48PixelPictureWithAlpha) {
    const QByteArray bytes = assetFileBytes("icon/tikmer.png");
    PngHeader header;
    ASSERT_TRUE(parsePngHeader(bytes, header));
    EXPECT_EQ(header.width, 48u);
    EXPECT_EQ(header.height, 48u);
    EXPECT_EQ(header.colourType, 6);
    const QImage icon = decodePng(bytes);
    EXPECT_EQ(qAlpha(icon.pixel(0, 47)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(24, 27)), 255);
}
