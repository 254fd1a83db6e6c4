#include "TikmerKod/ControlTable.h"
#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/ColorKeyMask.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/QtGeometry.h"
#include "tests/TikmerKod/ShownWindowTest.h"
#include "tests/support/WindowControls.h"

#include <QByteArray>
#include <QTest>
#include <QTransform>
#include <QWidget>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// The window at a device pixel ratio of 2, set before Qt starts.
[[maybe_unused]] const bool scaleSet = qputenv("QT_SCALE_FACTOR", "2");

constexpr int Ratio = 2;
constexpr QRgb KeyRgb = qRgb(RedOf(KeyColor), GreenOf(KeyColor), BlueOf(KeyColor));

class HiDpiTest : public ShownWindowTest {
protected:
    HiDpiTest() : ShownWindowTest(Hand::Still) {}

    // The window as it reaches the screen, in device pixels, with its alpha channel.
    QImage Grabbed() const {
        return QtWindowOf(*window).Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // What the window shows where it lies over the surface's key colour: nothing at all.
    static QRgb Shown(QRgb surfacePixel) {
        return (surfacePixel | 0xFF000000u) == KeyRgb ? 0u : surfacePixel;
    }

    // The list view is a widget of its own that Qt draws at the device's resolution, text and all;
    // every other pixel comes from the composed surface.
    QRect ListViewInDevicePixels() const {
        const QRect list = ToQRect(window->czasy->BoundsRect());
        return QRect(list.topLeft() * Ratio, list.size() * Ratio);
    }
};

TEST_F(HiDpiTest, WindowIsTwiceAsLargeWithTheLayoutUnchanged) {
    EXPECT_DOUBLE_EQ(QtWindowOf(*window).Widget()->devicePixelRatioF(), 2.0);
    EXPECT_EQ(window->ClientWidth(), WindowWidth);
    EXPECT_EQ(window->ClientHeight(), WindowHeight);
    EXPECT_EQ(ToQRect(window->Zamknij->BoundsRect()), RectOf("Zamknij"));
    EXPECT_EQ(QtWidgetOf(*window->czasy)->geometry(), RectOf("czasy"));
    const QImage grabbed = Grabbed();
    EXPECT_EQ(grabbed.size(), QSize(WindowWidth * Ratio, WindowHeight * Ratio));
}

// A running clock, a turned hand, a lit button and a lap row: every picture and the time label's text
// come out as squares of 2 x 2 device pixels of the surface composed at one pixel per unit, and its
// key-coloured pixels as squares of fully transparent ones.
TEST_F(HiDpiTest, EveryPixelIsItsSourcePixelOfTheSurface) {
    window->StartStopClick(nullptr);
    QTest::qWait(40);
    window->workTimer(nullptr);
    window->NextClick(nullptr);
    ElapsedDays = 17.0 / 86400.0;
    window->animTimer(nullptr);
    window->NextMouseEnter(nullptr);
    const QImage surface = QtWindowOf(*window).ComposedSurface().copy();
    ASSERT_EQ(surface.devicePixelRatio(), 1.0);
    const QImage grabbed = Grabbed();
    ASSERT_EQ(grabbed.size(), surface.size() * Ratio);
    const QRect list = ListViewInDevicePixels();
    int compared = 0;
    for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
            if (list.contains(x, y))
                continue;
            const QRgb expected = Shown(surface.pixel(x / Ratio, y / Ratio));
            const QRgb actual = grabbed.pixel(x, y);
            if (actual != expected) {
                std::ostringstream where;
                where << "device pixel (" << x << ", " << y << ") is " << std::hex << actual
                      << ", its source " << expected;
                FAIL() << where.str();
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 888 * 766 - list.width() * list.height());
    window->StartStopClick(nullptr);
}

// No see-through pixel is made by scaling, none is lost: the transparent device pixels are exactly the
// scaled key-coloured pixels of the surface, every other one is opaque, and the window's shape, given in
// layout units, is the shape that those pixels make.
TEST_F(HiDpiTest, ShapeIsTheScaledShapeOfTheSurface) {
    window->NextClick(nullptr);
    QImage grabbed = Grabbed();
    for (int y = 0; y < grabbed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grabbed.scanLine(y));
        for (int x = 0; x < grabbed.width(); ++x) {
            ASSERT_TRUE(qAlpha(line[x]) == 0 || qAlpha(line[x]) == 255) << x << ", " << y;
            if (qAlpha(line[x]) == 0)
                line[x] = KeyRgb;
        }
    }
    TColorKeyMask deviceMask(KeyRgb);
    deviceMask.Update(grabbed, QRegion(grabbed.rect()));
    TColorKeyMask surfaceMask(KeyRgb);
    surfaceMask.Update(QtWindowOf(*window).ComposedSurface(),
                       QRegion(QtWindowOf(*window).ComposedSurface().rect()));

    const QRegion scaled = QTransform::fromScale(Ratio, Ratio).map(surfaceMask.Region());
    const QRegion outsideList = QRegion(grabbed.rect()) - ListViewInDevicePixels();
    EXPECT_TRUE((deviceMask.Region() ^ scaled).intersected(outsideList).isEmpty());
    EXPECT_FALSE(deviceMask.Region().isEmpty());
    EXPECT_NE(deviceMask.Region(), QRegion(grabbed.rect())) << "the corners are see-through";

    EXPECT_EQ(QtWindowOf(*window).WindowMask(), surfaceMask.Region());
    EXPECT_EQ(QtWindowOf(*window).Widget()->mask(), surfaceMask.Region());
}

// Clicks arrive in layout units: the close picture is where it always was.
TEST_F(HiDpiTest, MouseReachesTheControlsAtTheirPlaces) {
    EXPECT_EQ(window->ControlAtPos(ToTPoint(QPoint(417, 172))), window->Zamknij);
    EXPECT_EQ(window->ControlAtPos(ToTPoint(QPoint(189, 183))), window->Next);
    EXPECT_EQ(window->ControlAtPos(ToTPoint(QPoint(1, 1))), nullptr);
}

TEST(ScaledByWholeFactor, EachPixelBecomesASquare) {
    QImage source(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgb(x * 60, y * 100, 7));
    for (int factor : {1, 2, 3}) {
        const QRect area(1, 1, 3, 2);
        const QImage scaled = ScaledByWholeFactor(source, area, factor);
        ASSERT_EQ(scaled.size(), area.size() * factor) << factor;
        EXPECT_EQ(scaled.devicePixelRatio(), factor);
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                ASSERT_EQ(scaled.pixel(x, y), source.pixel(area.left() + x / factor, area.top() + y / factor))
                    << factor << " at " << x << ", " << y;
    }
}

} // namespace
