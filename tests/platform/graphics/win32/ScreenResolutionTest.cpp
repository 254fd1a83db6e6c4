/*
 * Checks that a new TCanvasFont takes its PixelsPerInch from the screen device context's
 * LOGPIXELSY value.
 */
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(CanvasFont, NewFontUsesTheScreensResolution) {
    const HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(TCanvasFont().PixelsPerInch, pixelsPerInch);
}
