/*
 * Checks that a new TCanvasFont takes its PixelsPerInch from the primary screen's logical vertical
 * dots per inch times its device pixel ratio, rounded.
 */
#include "platform/graphics/Bitmap.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(CanvasFont, NewFontUsesTheScreensResolution) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(TCanvasFont().PixelsPerInch,
              qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio()));
}
