#include "platform/graphics/qt/ScreenResolution.h"
#include "tests/support/OffscreenScreens.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// Screens set to 96, 120, 144 and 192 dots per inch, as Xft.dpi sets them on X. The application rounds
// their scale to a whole number: 1, 1, 2 and 2.
const char ScreensConfiguration[] = R"({ "screens": [
    { "name": "s96", "x": 0, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 96 },
    { "name": "s120", "x": 1000, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 120 },
    { "name": "s144", "x": 2000, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 144 },
    { "name": "s192", "x": 3000, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 192 } ] })";

// The screens above, set before Qt starts.
const bool screensConfigured = UseOffscreenScreens(ScreensConfiguration);

TEST(ScreenResolution, IsWhatTheUserSetWhateverTheWindowScale) {
    ASSERT_TRUE(screensConfigured);
    struct Case {
        const char* screen;
        qreal ratio;
        int pixelsPerInch;
    };
    for (const Case& c :
         {Case{"s96", 1, 96}, Case{"s120", 1, 120}, Case{"s144", 2, 144}, Case{"s192", 2, 192}}) {
        const QScreen* screen = ScreenNamed(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        ASSERT_EQ(screen->devicePixelRatio(), c.ratio) << c.screen;
        EXPECT_EQ(ScreenPixelsPerInch(screen), c.pixelsPerInch) << c.screen;
    }
    EXPECT_EQ(ScreenPixelsPerInch(nullptr), 96);
}

} // namespace
