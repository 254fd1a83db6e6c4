#include "platform/graphics/Bitmap.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(CanvasFont, NewFontUsesTheScreensResolution) {
    EXPECT_EQ(TCanvasFont().PixelsPerInch, qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}
