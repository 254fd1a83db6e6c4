#include "TikmerKod/HandAnimation.h"

#include <gtest/gtest.h>

namespace {

struct AngleCase {
    double seconds;
    float degrees;
};

double Days(double seconds) {
    return seconds / 86400.0;
}

// Seconds and milliseconds into the minute at six degrees a second, held in single precision.
TEST(HandAngleTest, FollowsTheSecondsAndMillisecondsIntoTheMinute) {
    const AngleCase cases[] = {
        {0, 0},
        {15, 90},
        {30, 180},
        {45, 270},
        {7.5, 45},
        {0.053, 0.318f},
        {0.054, 0.324f},
        {12.345, 74.07f},
        {59.999, 359.994f},
        {60, 0},
        {3600, 0},
        {3723.5, 21},
        // The elapsed time is rounded to whole milliseconds first.
        {14.9996, 90},
        {14.9994, 89.994f},
        // Whole days are no different from whole minutes.
        {86400 * 3 + 1, 6},
        // A negative time is shown by its magnitude.
        {-15, 90},
        {-7.5, 45},
    };
    for (const AngleCase& test : cases)
        EXPECT_EQ(HandAngle(Days(test.seconds)), static_cast<double>(test.degrees)) << test.seconds << " s";
}

TEST(HandAngleTest, EveryMillisecondOfTheMinuteGivesItsOwnSinglePrecisionAngle) {
    for (int q = 0; q < 60000; q += 7) {
        const double expected = static_cast<float>(q * 0.006);
        ASSERT_EQ(HandAngle(q / 86400000.0), expected) << q << " ms";
    }
}

TEST(HandAngleTest, TimesFarBeyondAnIntegerMillisecondCountStayInOneTurn) {
    const double angle = HandAngle(1e300);
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, 360.0);
}

} // namespace
