#include "Dane/Dane.h"
#include "TikmerKod/TikmerKod.h"
#include "dial/RotateImage.h"
#include "platform/core/Exception.h"
#include "platform/graphics/PngImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/QtGeometry.h"
#include "platform/ui/qt/QtPictures.h"
#include "tests/TikmerKod/ShownWindowTest.h"
#include "tests/TikmerKod/SkinTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class HandTest : public ShownWindowTest {
protected:
    HandTest() : ShownWindowTest(Hand::Still) {}

    void BeforeCreate() override { ElapsedDays = 0; }
    void AfterDestroy() override { ElapsedDays = 0; }

    void DrawAt(double seconds) {
        ElapsedDays = seconds / 86400.0;
        window->animTimer(window->anim);
    }

    TPngImage StoredHand() {
        TPngImage hand;
        hand.LoadFromStream(window->Grafika->ItemByName("wskaz")->ExtractStream());
        return hand;
    }
};

struct HandCase {
    double seconds;
    double angle;
    int side;
    int offset;
};

// The picture is centred in the 200 x 200 control with the fraction of the offset dropped towards
// zero, drawn by its alpha over what lies beneath, and clipped to the control.
TEST_F(HandTest, TheTurnedHandIsCentredInIpngAndDrawnOverTheDial) {
    const HandCase cases[] = {
        {0, 0, 180, 10},
        {0.054, 0.324f, 181, 9},
        {7.5, 45, 254, -27},
        {15, 90, 180, 10},
    };
    const QRect control = ToQRect(window->ipng->BoundsRect());
    // Controls above ipng: the dot, and the tops of Reset and Next.
    const std::vector<QRect> above = {ToQRect(window->punkt->BoundsRect()),
                                      ToQRect(window->Reset->BoundsRect()),
                                      ToQRect(window->Next->BoundsRect())};
    for (const HandCase& test : cases) {
        SCOPED_TRACE(test.seconds);
        DrawAt(test.seconds);
        EXPECT_EQ(ToQImage(window->ipng->Picture()).size(), QSize(test.side, test.side));
        EXPECT_EQ(ToQPoint(window->ipng->PictureOffset()), QPoint(test.offset, test.offset));

        TPngImage turned;
        RotateImage(StoredHand(), turned, test.angle);
        ASSERT_EQ(turned.Width(), test.side);
        const QImage beneath = SurfaceWithout(*window, {window->ipng});
        const QImage expected = BlendOver(beneath, ToQImage(turned),
                                          control.topLeft() + QPoint(test.offset, test.offset), control);
        const QImage surface = QtWindowOf(*window).ComposedSurface().copy();
        EXPECT_EQ(FirstDifference(surface, expected,
                                  control.adjusted(-30, -30, 30, 30).intersected(surface.rect()), above),
                  "");
        EXPECT_GT(DifferingPixels(surface, beneath, control), 100) << "no hand drawn";
    }
}

bool Reddish(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

TEST_F(HandTest, TheNeedlePointsUpRightDownAndLeftAtTheQuarterMinutes) {
    // The pivot is window point (108, 275); the needle's middle lies 40 pixels from it.
    const struct {
        double seconds;
        QPoint needle;
    } cases[] = {{0, {107, 235}}, {15, {148, 274}}, {30, {107, 315}}, {45, {67, 274}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.seconds);
        DrawAt(test.seconds);
        const QImage surface = QtWindowOf(*window).ComposedSurface().copy();
        EXPECT_TRUE(Reddish(surface.pixel(test.needle)));
        int reddish = 0;
        for (const auto& other : cases)
            reddish += Reddish(surface.pixel(other.needle));
        EXPECT_EQ(reddish, 1);
    }
}

TEST_F(HandTest, TheCentreDotLiesAboveTheHandsRoot) {
    const QRect dot = ToQRect(window->punkt->BoundsRect());
    ASSERT_EQ(dot.center(), QPoint(107, 274));
    const QImage withoutDot = SurfaceWithout(*window, {window->punkt});
    ASSERT_GT(DifferingPixels(withoutDot, SurfaceWithout(*window, {window->punkt, window->ipng}), dot), 0)
        << "the hand's root does not reach under the dot";
    const QImage expected =
        BlendOver(withoutDot, StoredPicture(*window->Grafika, "punkt"), dot.topLeft(), dot);
    EXPECT_EQ(FirstDifference(QtWindowOf(*window).ComposedSurface(), expected, dot), "");
}

// The hand is decoded from the store on every redraw: damaged data show at the next tick, and the
// hand comes back once they are sound again. The same failure is reported once, not every tick.
TEST_F(HandTest, EveryRedrawDecodesTheStoredPictureAnew) {
    TStream& stored = window->Grafika->ItemByName("wskaz")->ExtractStream();
    unsigned char signature[8];
    stored.SetPosition(0);
    stored.ReadBuffer(signature, 8);
    const unsigned char damage[8] = {};
    stored.SetPosition(0);
    stored.WriteBuffer(damage, 8);

    EXPECT_THROW(DrawAt(15), Exception);
    EXPECT_NO_THROW(DrawAt(15));
    EXPECT_EQ(ToQImage(window->ipng->Picture()).size(), QSize(180, 180));

    stored.SetPosition(0);
    stored.WriteBuffer(signature, 8);
    DrawAt(7.5);
    EXPECT_EQ(ToQImage(window->ipng->Picture()).size(), QSize(254, 254));
    stored.SetPosition(0);
    stored.WriteBuffer(damage, 8);
    EXPECT_THROW(DrawAt(15), Exception) << "a failure after a good redraw is shown again";
    stored.SetPosition(0);
    stored.WriteBuffer(signature, 8);
}

// A tick recomposes only about the needle's old and new places, and a hand that stands still
// recomposes nothing.
TEST_F(HandTest, ATickRecomposesOnlyAboutTheNeedle) {
    DrawAt(0);
    QtWindowOf(*window).ComposedSurface();
    QRegion composed;
    QtWindowOf(*window).OnSurfaceComposed = [&](const QRegion& area) { composed += area; };
    DrawAt(0);
    QtWindowOf(*window).ComposedSurface();
    EXPECT_TRUE(composed.isEmpty());

    DrawAt(0.6);
    QtWindowOf(*window).ComposedSurface();
    QtWindowOf(*window).OnSurfaceComposed = nullptr;
    const QRect bounds = composed.boundingRect();
    // The needle's columns 87 to 93 and rows 7 to 87, drawn from (18, 185), turned by 3.6 degrees.
    EXPECT_TRUE(bounds.contains(QRect(105, 192, 7, 81)))
        << bounds.x() << ',' << bounds.y() << ' ' << bounds.width() << 'x' << bounds.height();
    EXPECT_LT(bounds.width() * bounds.height(), 200 * 200 / 8);
}

TEST_F(HandTest, TheAnimationTimerRedrawsTheHandFromTheElapsedTime) {
    EXPECT_EQ(window->anim->Interval(), 100);
    ElapsedDays = 7.5 / 86400.0;
    window->anim->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ToQImage(window->ipng->Picture()).width() == 254; }, 2000));
}

} // namespace
