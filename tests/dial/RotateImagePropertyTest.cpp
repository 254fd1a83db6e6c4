#include "dial/RotateImage.h"
#include "tests/dial/DialTestPictures.h"
#include "tests/dial/ReferenceRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The angle the hand shows q milliseconds into a minute.
double HandAngle(int q) {
    return static_cast<float>(q * 0.006);
}

void ExpectSameAsReference(const TPngImage& source, double angle) {
    TPngImage result;
    RotateImage(source, result, angle);
    const std::string difference = Difference(ReferenceRotate(source, angle), result);
    ASSERT_EQ(difference, "") << source.Width() << "x" << source.Height() << " type " << source.ColorType()
                              << " angle " << angle;
}

double RandomAngle(std::mt19937_64& random, int width, int height) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double sign = unit(random) < 0.5 ? -1.0 : 1.0;
    switch (random() % 6) {
    case 0:
        return HandAngle(int(random() % 60000));
    case 1:
        return -1e4 * unit(random);
    case 2: // huge, folded with a large extended-precision quotient
        return sign * std::pow(10.0, 4.0 + 296.0 * unit(random));
    case 3: // just off a quarter turn, where one of s and c is tiny
        return 90.0 * double(random() % 9) + sign * std::pow(10.0, -12.0 + 10.0 * unit(random));
    case 4: { // at the edge of the small-turn test
        const double limit = 360.0 / (2 * 3.14159265358979323846 * std::max(width, height));
        return sign * limit * (1.0 + (unit(random) - 0.5) * 1e-6);
    }
    default:
        return 360.0 * unit(random);
    }
}

TEST(RotateImageProperty, AgreesWithTheReferenceOnRandomPicturesAndAngles) {
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 3000; ++i) {
        const bool small = random() % 4 == 0;
        const int width = 1 + int(random() % (small ? 8 : 300));
        const int height = 1 + int(random() % (small ? 8 : 300));
        const int colorType = random() % 4 == 0 ? 2 : 6;
        const TPngImage source = RandomPicture(colorType, width, height, unsigned(random()));
        ExpectSameAsReference(source, RandomAngle(random, width, height));
    }
}

TEST(RotateImageProperty, AgreesWithTheReferenceAtEveryHandAngle) {
    std::mt19937_64 random(60000);
    for (int q = 0; q < 60000; ++q) {
        const int width = 1 + int(random() % 24);
        const int height = 1 + int(random() % 24);
        const TPngImage source = RandomPicture(q % 4 == 0 ? 2 : 6, width, height, unsigned(q));
        ExpectSameAsReference(source, HandAngle(q));
    }
}

TEST(RotateImageProperty, AgreesWithTheReferenceOnTheHandPicture) {
    const TPngImage hand = RandomPicture(6, 180, 180, 180);
    for (int q = 0; q < 60000; q += 199)
        ExpectSameAsReference(hand, HandAngle(q));
}

} // namespace

namespace {

// Past 4095 pixels on a side the sums are formed in extended precision.
TEST(RotateImageProperty, AgreesWithTheReferenceOnSourcesWiderThanTheDoublePath) {
    const TPngImage wide = RandomPicture(6, 4100, 3, 4100);
    for (const double angle : {30.0, 90.0 + 1e-9, 200.5, 359.99})
        ExpectSameAsReference(wide, angle);
}

} // namespace

namespace {

// Where s or c is exactly 1/2, many sums fall exactly half-way between two integers, and rounding half
// to even decides the pixel, at the span's edges too. Every small size, every such angle.
TEST(RotateImageProperty, AgreesWithTheReferenceWhereTiesAreExact) {
    for (int width = 1; width <= 40; ++width)
        for (int height = 1; height <= 40; ++height) {
            const TPngImage source = RandomPicture(6, width, height, unsigned(width * 41 + height));
            for (const double angle : {30.0, 60.0, 120.0, 150.0, 210.0, 240.0, 300.0, 330.0})
                ExpectSameAsReference(source, angle);
        }
}

} // namespace
