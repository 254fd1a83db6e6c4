/*
 * Sets up four offscreen screens before Qt starts and checks, for each one, that the device pixel
 * ratio is rounded to a whole number. The ratios 1.25 and 1.5 become 1 and 2, and 1.75 becomes 2.
 * A 40 by 30 form shown on each screen must report the same ratio and must grab an image of its
 * client size times that ratio.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/FormWindow.h"
#include "tests/support/OffscreenScreens.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Screens of 96, 120, 144 and 168 dots per inch: ratios 1, 1.25, 1.5 and 1.75 as the screen reports
// them.
const char ScreensConfiguration[] = R"({ "screens": [
    { "name": "s96", "x": 0, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 96 },
    { "name": "s120", "x": 1000, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 120 },
    { "name": "s144", "x": 2000, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 144 },
    { "name": "s168", "x": 3000, "y": 0, "width": 1000, "height": 1000, "logicalDpi": 168 } ] })";

// The screens above, set before Qt starts.
const bool screensConfigured = UseOffscreenScreens(ScreensConfiguration);

TEST(ScaleRounding, ScreenRatiosRoundToTheNearestWholeNumber) {
    // Fails at once if the screens could not be configured when the program started.
    ASSERT_TRUE(screensConfigured);
    struct Case {
        const char* screen;
        qreal ratio;
    };
    // The 144 dots-per-inch screen, ratio 1.5, expects 2, so a ratio halfway between two whole
    // numbers rounds up.
    for (const Case& c : {Case{"s96", 1}, Case{"s120", 1}, Case{"s144", 2}, Case{"s168", 2}}) {
        QScreen* screen = ScreenNamed(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        EXPECT_EQ(screen->devicePixelRatio(), c.ratio) << c.screen;

        TForm form(nullptr);
        form.SetClientSize(40, 30);
        QtWindowOf(form).Widget()->setScreen(screen);
        // Moves the window 10 pixels inside the screen's own area, so the window lies on that
        // screen and takes its ratio.
        QtWindowOf(form).Widget()->move(screen->geometry().topLeft() + QPoint(10, 10));
        QtWindowOf(form).Widget()->show();
        // Waits for the window to be exposed, since the ratio and the grab are only read once it
        // is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(form).Widget()));
        EXPECT_EQ(QtWindowOf(form).Widget()->devicePixelRatioF(), c.ratio) << c.screen;
        // At ratio 2 the 40 by 30 client grabs as 80 by 60.
        EXPECT_EQ(QtWindowOf(form).Widget()->grab().size(), QSize(40, 30) * c.ratio) << c.screen;
    }
}

} // namespace
