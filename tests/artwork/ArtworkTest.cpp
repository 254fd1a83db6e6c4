/*
 * These tests load the pictures that ReadGrafikaDescription puts in the store and check them
 * against the asset files and the window's layout. They check PNG and BMP headers, the
 * key-coloured outline of the background, the dial's marks, the hand and the centre dot, and how
 * each button looks over the background. IsKey, Luma and Over model what the window shows: Over
 * blends a PNG pixel onto the opaque background, and IsKey tells whether the result would show as
 * the see-through key colour.
 */
#include "Dane/Dane.h"
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/description/GrafikaDescription.h"
#include "tests/artwork/ArtworkFiles.h"
#include "tests/support/WindowControls.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <gtest/gtest.h>

#include <numbers>
#include <set>
#include <string_view>
#include <vector>

namespace {

// The key colour's channels with alpha forced to 255. IsKey compares against this after forcing
// the pixel's own alpha to 255 too, so alpha is ignored and only red, green and blue must match.
constexpr QRgb KeyRgb = 0xFF000000u | qRgb(RedOf(::KeyColor), GreenOf(::KeyColor), BlueOf(::KeyColor));
// The dial's centre. The mark radius, the 100-pixel dial disc and the hand's turning point are all
// measured from it.
const QPointF Pivot{DialCenter.x, DialCenter.y};

bool IsKey(QRgb pixel) {
    return (pixel | 0xFF000000) == KeyRgb;
}

// Integer luma with the Rec. 601 weights 0.299, 0.587 and 0.114, scaled by 1000. For example, pure
// red 255 gives 255 * 299 / 1000 = 76.
int Luma(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

QImage StoredPng(const std::string_view name) {
    return DecodePng(StoreItemBytes(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
}

QImage StoredBackground() {
    return DecodeBmp24(StoreItemBytes("tlo"));
}

// A picture pixel drawn with its alpha over an opaque background pixel, as the window draws PNGs.
QRgb Over(QRgb top, QRgb bottom) {
    // The +127 rounds to nearest. For example, white over black at alpha 128 gives (255 * 128 +
    // 127) / 255 = 128.
    const int alpha = qAlpha(top);
    auto mix = [&](int front, int back) { return (front * alpha + back * (255 - alpha) + 127) / 255; };
    return qRgb(mix(qRed(top), qRed(bottom)), mix(qGreen(top), qGreen(bottom)),
                mix(qBlue(top), qBlue(bottom)));
}

} // namespace

// The store must list exactly the committed pictures, in the same order as StoredPictures, because
// item i is compared with picture i. compression starts at -1 so that a value StoreItemBytes never
// sets shows up as a mismatch.
TEST(Artwork, StoreHoldsTheCommittedPicturesAtTheirCompression) {
    TDane store(nullptr);
    ReadGrafikaDescription(store);
    const std::vector<StoredPicture> pictures = StoredPictures();
    ASSERT_EQ(store.StoredItems().Count(), static_cast<int>(pictures.size()));
    for (int index = 0; index < static_cast<int>(pictures.size()); ++index) {
        const StoredPicture& picture = pictures[static_cast<std::size_t>(index)];
        SCOPED_TRACE(picture.item.toStdString());
        EXPECT_EQ(QString::fromStdString(store.ItemByIndex(index)->Name()), picture.item);
        int compression = -1;
        const QByteArray stored = StoreItemBytes(picture.item, &compression);
        EXPECT_EQ(compression, picture.compression);
        // The stored item, once unpacked, must equal the asset file byte for byte.
        EXPECT_EQ(stored, AssetFileBytes(picture.fileName));
    }
}

TEST(Artwork, EveryPngIsEightBitRgbaNotInterlacedAtItsButtonsSize) {
    for (const StoredPicture& picture : StoredPictures()) {
        // The background is the only BMP, and its header is checked separately.
        if (picture.fileName.endsWith(".bmp")) {
            continue;
        }
        SCOPED_TRACE(picture.item.toStdString());
        const QByteArray bytes = StoreItemBytes(picture.item);
        PngHeader header;
        ASSERT_TRUE(ParsePngHeader(bytes, header));
        EXPECT_EQ(header.width, static_cast<std::uint32_t>(picture.size.width()));
        EXPECT_EQ(header.height, static_cast<std::uint32_t>(picture.size.height()));
        EXPECT_EQ(header.bitDepth, 8);
        // In the PNG format, colour type 6 is RGBA, and interlace 0 means no interlacing.
        EXPECT_EQ(header.colorType, 6);
        EXPECT_EQ(header.interlace, 0);
        EXPECT_EQ(DecodePng(bytes).size(), picture.size);
    }
}

TEST(Artwork, ButtonPicturesHaveExactlyTheirButtonsSize) {
    for (const ControlDescription* button : PictureButtons()) {
        // Both the normal and the hover picture must fill the button's rectangle exactly, with no
        // scaling.
        for (const std::string_view name : {button->picture, button->hoverPicture}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(StoredPng(name).size(), RectOf(*button).size());
        }
    }
}

TEST(Artwork, BackgroundIsAn24BitBottomUpUncompressedBmp) {
    const QByteArray bytes = StoreItemBytes("tlo");
    BmpHeader header;
    ASSERT_TRUE(ParseBmpHeader(bytes, header));
    EXPECT_EQ(bytes.size(), 510210);
    EXPECT_EQ(header.fileSize, 510210u);
    // 54 is the 14-byte file header plus the 40-byte info header, so pixel rows start right after
    // the headers.
    EXPECT_EQ(header.pixelOffset, 54u);
    EXPECT_EQ(header.infoSize, 40u);
    EXPECT_EQ(header.width, WindowWidth);
    EXPECT_EQ(header.height, WindowHeight); // positive: rows bottom-up
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bitsPerPixel, 24);
    // Compression 0 means uncompressed BI_RGB rows.
    EXPECT_EQ(header.compression, 0u);
}

TEST(Artwork, BackgroundIsKeyColouredOutsideTheOutlineOnly) {
    const QImage background = StoredBackground();
    ASSERT_EQ(background.size(), QSize(WindowWidth, WindowHeight));
    const int right = WindowWidth - 1;
    const int bottom = WindowHeight - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        EXPECT_TRUE(IsKey(background.pixel(corner))) << corner.x() << "," << corner.y();
    }

    // Every key-coloured pixel must be reachable from the border through key-coloured pixels: one
    // enclosed by the figure would be a hole in the window.
    const int width = background.width();
    const int height = background.height();
    // One flag per pixel, set when the pixel is pushed rather than when it is popped. Each pixel
    // therefore enters pending at most once, and the stack stays bounded by the image area.
    std::vector<char> reached(static_cast<size_t>(width) * height, 0);
    std::vector<QPoint> pending;
    auto visit = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height && !reached[y * width + x] &&
            IsKey(background.pixel(x, y))) {
            reached[y * width + x] = 1;
            pending.emplace_back(x, y);
        }
    };
    // Seeds the fill from every key-coloured pixel on the four edges. Corners are offered twice,
    // but the reached flag drops the repeat.
    for (int x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
    // Depth-first fill with an explicit stack, spreading only to the four side neighbours. Two key
    // pixels touching only at a corner do not count as connected.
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
            if (IsKey(background.pixel(x, y))) {
                ++keyPixels;
                // A key pixel not reached from the border is enclosed by the figure.
                enclosed += reached[y * width + x] ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(enclosed, 0);
    // More than a tenth of the window must be key-coloured, so a background with almost no cut-out
    // fails.
    EXPECT_GT(keyPixels, width * height / 10) << "the window should have a shaped outline";
}

TEST(Artwork, BackgroundIsOpaqueUnderTheDialThePanelAndItsControls) {
    const QImage background = StoredBackground();
    ASSERT_FALSE(background.isNull());
    auto keyPixelsIn = [&](const QRect& rect) {
        int count = 0;
        // QRect's right() and bottom() are inclusive, hence the <= bounds.
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                count += IsKey(background.pixel(x, y)) ? 1 : 0;
            }
        }
        return count;
    };
    for (const char* name :
         {"czas", "UsunZaznaczone", "UsunWszystkie", "Wyeksportuj", "Minimalizuj", "Zamknij", "punkt"}) {
        EXPECT_EQ(keyPixelsIn(RectOf(name)), 0) << name;
    }
    // The list, and the recess it sits in.
    EXPECT_EQ(keyPixelsIn(RectOf("czasy").adjusted(-4, -4, 4, 4)), 0) << "czasy";
    // The whole dial, out to where the 83-pixel hand reaches and beyond.
    const QRect dial = RectOf("ipng");
    int keyInDial = 0;
    for (int y = dial.top(); y <= dial.bottom(); ++y) {
        for (int x = dial.left(); x <= dial.right(); ++x) {
            // Only pixel centres within 100 pixels of Pivot are tested, so the dial disc is
            // checked rather than the corners of its rectangle.
            if (std::hypot(x + 0.5 - Pivot.x(), y + 0.5 - Pivot.y()) <= 100.0) {
                keyInDial += IsKey(background.pixel(x, y)) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(keyInDial, 0);
}

TEST(Artwork, DialHasSixtyMinuteMarksAroundThePivot) {
    const QImage background = StoredBackground();
    ASSERT_FALSE(background.isNull());
    // Angles run clockwise from twelve o'clock, because screen y grows downward: y uses -cos and x
    // uses sin. For example, mark 15 is 90 degrees and reads the pixel 87 pixels right of the
    // pivot.
    auto at = [&](double degrees, double radius) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const QPointF point = Pivot + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
        return background.pixel(static_cast<int>(std::floor(point.x())),
                                static_cast<int>(std::floor(point.y())));
    };
    // Marks are 6 degrees apart. Each mark must be dark, and the point 3 degrees past it, halfway
    // to the next mark, must be light.
    for (int mark = 0; mark < 60; ++mark) {
        SCOPED_TRACE(mark);
        EXPECT_LT(Luma(at(mark * 6.0, 87.0)), 128) << "no mark on the dial";
        EXPECT_GT(Luma(at(mark * 6.0 + 3.0, 87.0)), 200) << "no light face between the marks";
    }
}

// The needle lies in columns 87 to 92, six columns centred on the pivot, the pixel edge at x = 90
// about which the picture turns; a seventh column would put it half a pixel beside the pivot.
constexpr int NeedleLeft = 87;
constexpr int NeedleRight = 92;

// The hand is a 180x180 picture whose centre edge (90, 90) is meant to sit on the pivot. Every
// drawn pixel must lie in the needle box, rows 7 to 87 of columns NeedleLeft to NeedleRight, and
// be strong red where fully opaque.
TEST(Artwork, HandIsARedNeedleOnThePivotAndTransparentElsewhere) {
    const QImage hand = StoredPng("wskaz");
    ASSERT_EQ(hand.size(), QSize(180, 180));
    int opaque = 0;
    std::set<int> needleColumns;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 180; ++x) {
            const QRgb pixel = hand.pixel(x, y);
            if (qAlpha(pixel) != 0)
                needleColumns.insert(x);
            const bool inNeedleBox = x >= NeedleLeft && x <= NeedleRight && y >= 7 && y <= 87;
            if (!inNeedleBox) {
                ASSERT_EQ(qAlpha(pixel), 0) << "at " << x << "," << y;
            }
            if (qAlpha(pixel) == 0) {
                // A transparent pixel must also have zero colour, not merely zero alpha.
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
    std::set<int> expectedColumns;
    for (int x = NeedleLeft; x <= NeedleRight; ++x)
        expectedColumns.insert(x);
    EXPECT_EQ(needleColumns, expectedColumns) << "the needle fills exactly its columns";
    // Tells whether any needle column in row y reaches minimumAlpha. A minimumAlpha of 1 accepts a
    // faint anti-aliased tip; 255 demands a solid pixel.
    auto rowHasNeedle = [&](int y, int minimumAlpha) {
        for (int x = NeedleLeft; x <= NeedleRight; ++x) {
            if (qAlpha(hand.pixel(x, y)) >= minimumAlpha) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(rowHasNeedle(7, 1)) << "the tip is in row 7";
    // Rows 7 to 19 may taper, but every row from 20 down to the root at 87 needs a fully opaque
    // pixel.
    for (int y = 20; y <= 87; ++y) {
        EXPECT_TRUE(rowHasNeedle(y, 255)) << "the needle is solid down to its root, row " << y;
    }
}

TEST(Artwork, CentreDotIsCentredOnItsPicture) {
    const QImage dot = StoredPng("punkt");
    ASSERT_EQ(dot.size(), QSize(12, 12));
    // Alpha-weighted mean of the pixel centres. A dot centred in the 12x12 picture has its
    // centroid at (6, 6), the picture's middle edge.
    double sum = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const double alpha = qAlpha(dot.pixel(x, y));
            sum += alpha;
            sumX += alpha * (x + 0.5);
            sumY += alpha * (y + 0.5);
        }
    }
    // With no coverage at all, the centroid would divide by zero.
    ASSERT_GT(sum, 0);
    EXPECT_NEAR(sumX / sum, 6.0, 0.05);
    EXPECT_NEAR(sumY / sum, 6.0, 0.05);
    EXPECT_EQ(qAlpha(dot.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(dot.pixel(0, 0)), 0);
}

// For every picture button, the normal and hover pictures are composited over the background
// exactly as the window draws them.
TEST(Artwork, ButtonsOverTheKeyColourLeaveNoHolesAndNoFringe) {
    const QImage background = StoredBackground();
    ASSERT_FALSE(background.isNull());
    for (const ControlDescription* button : PictureButtons()) {
        const QRect rect = RectOf(*button);
        for (const std::string_view name : {button->picture, button->hoverPicture}) {
            SCOPED_TRACE(name);
            const QImage picture = StoredPng(name);
            ASSERT_EQ(picture.size(), rect.size());
            int seen = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    const QRgb beneath = background.pixel(rect.x() + x, rect.y() + y);
                    const QRgb shown = Over(pixel, beneath);
                    seen += qAlpha(pixel) > 0 ? 1 : 0;
                    // Over key-coloured background, partial alpha would blend with the key colour
                    // into a visible tint that no longer matches the key. Pixels must therefore be
                    // either fully see-through or fully drawn.
                    if (IsKey(beneath)) {
                        // Over the see-through outside: either see-through or fully drawn, never a pink
                        // blend.
                        EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << "at " << x << "," << y;
                    } else {
                        // Over opaque background, the blended result must not happen to equal the
                        // key colour, which would punch a hole in the window.
                        EXPECT_FALSE(IsKey(shown)) << "a hole at " << x << "," << y;
                    }
                    if (qAlpha(pixel) == 255) {
                        // An opaque pixel painted in the key colour would be a hole wherever it is
                        // drawn.
                        EXPECT_FALSE(IsKey(pixel)) << "a hole at " << x << "," << y;
                    }
                }
            }
            // At least a third of the button's pixels must have some coverage.
            EXPECT_GT(seen, picture.width() * picture.height() / 3) << "the button is hardly drawn";
        }
    }
}

TEST(Artwork, HoverPictureLightsUp) {
    const QImage background = StoredBackground();
    ASSERT_FALSE(background.isNull());
    // Compare what the window shows in the button's rectangle with either picture.
    auto brightness = [&](const QImage& picture, const QRect& rect) {
        // Averages the luma of the composited pixels. Both pictures are the button's size, so they
        // are sampled at the same offsets into the background.
        long long sum = 0;
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                sum += Luma(Over(picture.pixel(x, y), background.pixel(rect.x() + x, rect.y() + y)));
            }
        }
        return static_cast<double>(sum) / (rect.width() * rect.height());
    };
    for (const ControlDescription* button : PictureButtons()) {
        SCOPED_TRACE(button->name);
        // The hover picture must be brighter on average by more than 5 luma levels.
        EXPECT_GT(brightness(StoredPng(button->hoverPicture), RectOf(*button)),
                  brightness(StoredPng(button->picture), RectOf(*button)) + 5.0);
    }
}

TEST(Artwork, IconIsA48PixelPictureWithAlpha) {
    const QByteArray bytes = AssetFileBytes("icon/tikmer.png");
    PngHeader header;
    ASSERT_TRUE(ParsePngHeader(bytes, header));
    EXPECT_EQ(header.width, 48u);
    EXPECT_EQ(header.height, 48u);
    EXPECT_EQ(header.colorType, 6);
    const QImage icon = DecodePng(bytes);
    // The bottom-left corner must be transparent and the point (24, 27) opaque.
    EXPECT_EQ(qAlpha(icon.pixel(0, 47)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(24, 27)), 255);
}
