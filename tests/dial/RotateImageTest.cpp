/*
 * Checks RotateImage on fixed cases. For the 180 x 180 hand picture it checks the result size and
 * whether the source is copied. It checks the exact pixel mapping for quarter and half turns, that
 * a sum of -1 reaches column and row 0, and the background colour in the corners. It also covers
 * whole turns, the source passed as dest, empty sources and angles that are not finite.
 * CoordinatePicture is used wherever a result pixel must show which source pixel it came from;
 * ReferenceTurnOf and the reference sums supply the expected numbers.
 */
#include "dial/RotateImage.h"
#include "platform/core/Exception.h"
#include "tests/dial/DialTestPictures.h"
#include "tests/dial/ReferenceRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TPngImage Rotated(const TPngImage& source, double angle) {
    TPngImage dest = RandomPicture(2, 3, 3, 99); // whatever dest held must not matter
    RotateImage(source, dest, angle);
    return dest;
}

// The 180 x 180 hand picture's worked values.
TEST(RotateImage, WorkedTableForTheHandSize) {
    const TPngImage source = CoordinatePicture(6, 180, 180);
    struct Case {
        double angle;
        int size;
        bool copy;
    };
    // 0.318 (53 steps of 0.006, as float) is under the small-turn limit of about 0.3183 degrees
    // for side 180, so it copies. 0.324 is over the limit and gives 181: |round(180·sin)| = 1 plus
    // |round(180·cos)| = 180. Quarter and half turns of a square keep 180 but move the pixels.
    for (const Case& c :
         {Case{0, 180, true}, Case{0.3, 180, true}, Case{float(53 * 0.006), 180, true},
          Case{float(54 * 0.006), 181, false}, Case{0.324, 181, false}, Case{30, 246, false},
          Case{45, 254, false}, Case{90, 180, false}, Case{180, 180, false}, Case{270, 180, false}}) {
        SCOPED_TRACE(c.angle);
        const TPngImage result = Rotated(source, c.angle);
        EXPECT_EQ(result.Width(), c.size);
        EXPECT_EQ(result.Height(), c.size);
        // A copy must match the source exactly; a turn must differ somewhere.
        if (c.copy)
            EXPECT_EQ(Difference(source, result), "");
        else
            EXPECT_NE(Difference(source, result), "");
    }
}

// Exact quarter, half and three-quarter turns: every pixel comes from the one source pixel the turn
// puts there, none lost or doubled.
TEST(RotateImage, QuarterTurnsMoveEveryPixelExactly) {
    struct Turn {
        double angle;
        bool swapsSides;
        int (*sourceX)(int x, int y, int W, int H);
        int (*sourceY)(int x, int y, int W, int H);
    };
    // Each turn names where result pixel (x, y) comes from: at 90 degrees it is source (y, H - 1 -
    // x). -90 and 450 must act as 270 and 90.
    const Turn turns[] = {
        {90, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int H) { return H - 1 - x; }},
        {180, false, [](int x, int, int W, int) { return W - 1 - x; },
         [](int, int y, int, int H) { return H - 1 - y; }},
        {270, true, [](int, int y, int W, int) { return W - 1 - y; }, [](int x, int, int, int) { return x; }},
        {-90, true, [](int, int y, int W, int) { return W - 1 - y; }, [](int x, int, int, int) { return x; }},
        {450, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int H) { return H - 1 - x; }},
    };
    struct SizeCase {
        int width, height;
    };
    // The sizes include a single row, a single column and a square, so side swapping and one-pixel
    // edges are covered.
    for (const SizeCase size :
         {SizeCase{13, 6}, SizeCase{180, 120}, SizeCase{2, 1}, SizeCase{1, 3}, SizeCase{180, 180}}) {
        for (const int colorType : {2, 6}) {
            const TPngImage source = CoordinatePicture(colorType, size.width, size.height);
            for (const Turn& turn : turns) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " type " +
                             std::to_string(colorType) + " angle " + std::to_string(turn.angle));
                const TPngImage result = Rotated(source, turn.angle);
                // Quarter turns swap width and height; the half turn keeps them.
                ASSERT_EQ(result.Width(), turn.swapsSides ? size.height : size.width);
                ASSERT_EQ(result.Height(), turn.swapsSides ? size.width : size.height);
                ASSERT_EQ(result.ColorType(), colorType);
                for (int y = 0; y < result.Height(); ++y)
                    for (int x = 0; x < result.Width(); ++x) {
                        const int sx = turn.sourceX(x, y, size.width, size.height);
                        const int sy = turn.sourceY(x, y, size.width, size.height);
                        ASSERT_EQ(PixelAt(result, x, y), PixelAt(source, sx, sy)) << x << "," << y;
                    }
            }
        }
    }
}

// Column 0 and row 0 take three values of the unhalved sum (-1, 0 and 1): at 30 degrees 90 pixels of
// the 180 x 180 picture come to column 0 through a sum of -1, and 90 to row 0.
TEST(RotateImage, SumOfMinusOneLandsInColumnAndRowZero) {
    const TPngImage source = CoordinatePicture(6, 180, 180);
    const TPngImage result = Rotated(source, 30);
    ASSERT_EQ(result.Width(), 246);
    // The expected sums come from the reference, so the test picks out exactly the pixels that
    // reach index 0 through a sum of -1.
    const ReferenceTurn turn = ReferenceTurnOf(180, 180, 30);
    // a is negative, so the sine at 30 degrees is exactly -0.5.
    EXPECT_EQ(turn.s, -0.5f);
    EXPECT_EQ(turn.c, 0.8660254f);
    int throughColumnSum = 0;
    int throughRowSum = 0;
    for (int y = 0; y < result.Height(); ++y)
        for (int x = 0; x < result.Width(); ++x) {
            const long long column = ReferenceColumnSum(turn, 180, x, y);
            const long long row = ReferenceRowSum(turn, 180, x, y);
            // An unhalved sum in -1..359 halves to a source index in 0..179, since -1 / 2
            // truncates to 0.
            const bool columnInside = column >= -1 && column <= 359;
            const bool rowInside = row >= -1 && row <= 359;
            if (column == -1 && rowInside) {
                ++throughColumnSum;
                EXPECT_EQ(PixelAt(result, x, y), PixelAt(source, 0, int(row / 2))) << x << "," << y;
            }
            if (row == -1 && columnInside) {
                ++throughRowSum;
                EXPECT_EQ(PixelAt(result, x, y), PixelAt(source, int(column / 2), 0)) << x << "," << y;
            }
        }
    EXPECT_EQ(throughColumnSum, 90);
    EXPECT_EQ(throughRowSum, 90);
}

TEST(RotateImage, CornersTakeTheBottomLeftColour) {
    for (const int colorType : {2, 6}) {
        SCOPED_TRACE(colorType);
        const TPngImage source = CoordinatePicture(colorType, 180, 180);
        // At 45 degrees the corners of the 254 x 254 result lie outside the turned source.
        const TPngImage result = Rotated(source, 45);
        ASSERT_EQ(result.Width(), 254);
        ASSERT_EQ(result.Height(), 254);
        EXPECT_EQ(result.ColorType(), colorType);
        // Only type 6 has an alpha scanline.
        EXPECT_EQ(result.AlphaScanline(0) != nullptr, colorType == 6);
        // Bottom-left is (0, 179); type 6 corners are transparent, type 2 corners opaque.
        const Rgba corner{0, 179, 77, std::uint8_t(colorType == 6 ? 0 : 255)};
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{253, 0}, std::pair{0, 253}, std::pair{253, 253}})
            EXPECT_EQ(PixelAt(result, x, y), corner) << x << "," << y;
        // The centre keeps its source pixel.
        EXPECT_EQ(PixelAt(result, 127, 127)[3], 255);
    }
}

TEST(RotateImage, WholeTurnsCopyTheSourceExactly) {
    const TPngImage source = RandomPicture(6, 31, 17, 5);
    for (const double angle : {0.0, 360.0, -360.0, 720.0, -1e-20})
        EXPECT_EQ(Difference(source, Rotated(source, angle)), "") << angle;
}

TEST(RotateImage, SourceAndDestMayBeTheSameObject) {
    for (const double angle : {137.0, 90.0, 0.2, -45.0}) {
        SCOPED_TRACE(angle);
        TPngImage picture = RandomPicture(6, 30, 20, 6);
        // The expected picture is made first, because RotateImage overwrites picture.
        const TPngImage expected = ReferenceRotate(picture, angle);
        RotateImage(picture, picture, angle);
        EXPECT_EQ(Difference(expected, picture), "");
    }
}

TEST(RotateImage, EmptySourceGivesAnEmptyPicture) {
    TPngImage empty;
    for (const double angle : {0.0, 45.0}) {
        const TPngImage result = Rotated(empty, angle);
        EXPECT_TRUE(result.Empty());
    }
    TPngImage noRows;
    // A picture 5 wide with no rows also counts as empty.
    noRows.CreateBlank(6, 8, 5, 0);
    EXPECT_TRUE(Rotated(noRows, 90).Empty());
}

TEST(RotateImage, NonFiniteAngleRaisesAndKeepsDest) {
    const TPngImage source = RandomPicture(6, 8, 8, 1);
    const TPngImage before = RandomPicture(2, 3, 2, 2);
    for (const double angle :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        TPngImage dest(before);
        EXPECT_THROW(RotateImage(source, dest, angle), Exception);
        // dest must come out untouched, so the angle has to be refused before dest is written.
        EXPECT_EQ(Difference(before, dest), "");
    }
}

} // namespace
