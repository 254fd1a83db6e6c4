/*
 * Checks that the screen scale is the pixels per inch divided by 96, rounded with halves up and
 * never below 1: 143 gives 1.49 and so 1, 144 gives 1.5 and so 2, 240 gives 2.5 and so 3, while 0
 * and -96 give 1.
 */
#include "platform/ui/win32/ScreenScale.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(ScreenScale, PixelsPerInchRoundToTheNearestWholeFactorWithHalvesUp) {
    struct Case {
        int pixelsPerInch;
        int factor;
    };
    for (const Case& c : {Case{-96, 1}, Case{0, 1}, Case{40, 1}, Case{96, 1}, Case{120, 1}, Case{143, 1},
                          Case{144, 2}, Case{168, 2}, Case{192, 2}, Case{239, 2}, Case{240, 3}, Case{288, 3}})
        EXPECT_EQ(ScreenScaleFor(c.pixelsPerInch), c.factor) << c.pixelsPerInch << " dpi";
}

TEST(ScreenScale, FollowsTheScreensVerticalResolution) {
    const HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(ScreenScale(), ScreenScaleFor(pixelsPerInch));
    EXPECT_GE(ScreenScale(), 1);
}
