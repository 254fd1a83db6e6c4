/*
 * Checks that NormalizeAngle folds any finite angle into one turn: exact results for chosen
 * angles, then random angles inside a turn, which must come back bit for bit, and wide angles of
 * either sign, which must land between 0 and 360.
 */
#include "dial/NormalizeAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(NormalizeAngle, FoldsIntoOneTurn) {
    struct Case {
        double angle;
        double expected;
    };
    for (const Case& c :
         {Case{0, 0}, Case{-90, 270}, Case{-360, 0}, Case{725, 5}, Case{360, 0}, Case{720, 0}, Case{-720, 0},
          Case{-90.5, 269.5}, Case{359.5, 359.5}, Case{-1e-20, 360}, Case{1e300, 0}}) {
        // EXPECT_EQ compares exactly, so each folded value must match to the last bit.
        EXPECT_EQ(NormalizeAngle(c.angle), c.expected) << c.angle;
    }
}

TEST(NormalizeAngle, LeavesEveryAngleOfOneTurnUnchangedAndFoldsTheRestIntoIt) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> withinTurn(0.0, 360.0);
    std::uniform_real_distribution<double> exponent(-10.0, 30.0);
    for (int i = 0; i < 100000; ++i) {
        const double angle = withinTurn(random);
        ASSERT_EQ(NormalizeAngle(angle), angle);
        // Magnitudes run from 1e-10 to 1e30, with the sign alternating with i.
        const double wide = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        const double folded = NormalizeAngle(wide);
        ASSERT_GE(folded, 0.0) << wide;
        // 360 itself is allowed, not only values below it, because a tiny negative angle such as
        // -1e-20 folds to 360.
        ASSERT_LE(folded, 360.0) << wide;
    }
}

} // namespace
