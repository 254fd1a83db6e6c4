/*
 * Tests how the skinned TTikmerOkno window draws and reacts to the pointer. Most checks compare
 * the window's composed surface pixel by pixel with an expected image: the surface with a button
 * hidden, with that button's stored picture blended over it (see SkinTestSupport). Other tests
 * check the window shape and per-pixel transparency against the key colour, the hover pictures,
 * dragging the window by its background, the save menu, closing, minimising, the title and the
 * icon. The SkinTest fixture shows a window through ShownWindowTest and clears ElapsedDays before
 * it is created. FailingCreationTest instead builds the window by hand, renaming one stored asset
 * first so that its creation step fails.
 */
#include "Dane/Dane.h"
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/QtGeometry.h"
#include "tests/TikmerKod/ShownWindowTest.h"
#include "tests/TikmerKod/SkinTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExpectedErrorBox.h"
#include "tests/support/WindowControls.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// qRgb gives alpha 0xFF, so a surface pixel with its alpha forced to 0xFF can be compared with
// KeyRgb directly; other checks mask both sides to 0xFFFFFF so that alpha plays no part.
constexpr QRgb KeyRgb = qRgb(RedOf(::KeyColor), GreenOf(::KeyColor), BlueOf(::KeyColor));

// A point on the bear's head: background, not in the key colour, under no other control.
constexpr QPoint Background(150, 60);
// The window's top-left corner is in the key colour.
constexpr QPoint KeyPixel(1, 1);

// The hand's timer would redraw ipng at any wait; it is driven by hand where it matters.
class SkinTest : public ShownWindowTest {
protected:
    // Hand::Still is handed to the base fixture; the tests below capture the surface more than
    // once and expect it to change only through the pointer moves they make.
    SkinTest() : ShownWindowTest(Hand::Still) {}

    // ElapsedDays is shared state outside the fixture; clearing it before each window is created
    // keeps one test's elapsed time out of the next one's drawing.
    void BeforeCreate() override { ElapsedDays = 0; }

    // QTest's mouse functions take a QWindow, so every synthetic event goes to the native handle
    // of the form's widget, in window coordinates.
    QWindow* Window() const { return QtWindowOf(*window).Widget()->windowHandle(); }
    // Moving the pointer delivers enter and leave events, so the window's MouseControl and the
    // buttons' hover pictures follow each move.
    void MoveTo(QPoint point) { QTest::mouseMove(Window(), point); }
    // copy() detaches the snapshot from the window's own surface, so later redrawing cannot change
    // an image a test has already taken.
    QImage Surface() { return QtWindowOf(*window).ComposedSurface().copy(); }

    // What the surface should show in button's rectangle with the named picture on it.
    QImage Expected(TImage* button, const std::string& asset) {
        // The button is hidden to get what lies beneath it. Its picture is then blended at the
        // button's top-left and clipped to its bounds, so pixels outside the button stay those of
        // the surface without it.
        return BlendOver(SurfaceWithout(*window, {button}), StoredPicture(*window->Grafika, asset),
                         ToQRect(button->BoundsRect()).topLeft(), ToQRect(button->BoundsRect()));
    }
};

// Linear scan over the form's components by Name. Returns nullptr when no name matches, and also
// when the first match is not a TImage, because of the dynamic_cast.
TImage* ButtonNamed(const TTikmerOkno& window, std::string_view name) {
    for (int index = 0; index < window.ComponentCount(); ++index)
        if (window.Components(index)->Name() == name)
            return dynamic_cast<TImage*>(window.Components(index));
    return nullptr;
}

// Runs through every picture button in turn: idle, then hover with the pointer on its centre, then
// idle again with the pointer back on the background.
TEST_F(SkinTest, EachButtonShowsItsIdlePictureAndItsHoverPictureWhileThePointerIsOnIt) {
    // The caption labels would cover the buttons' pictures; their part has a test of its own.
    for (TLabel* label : {window->Label1, window->Label2, window->Label3})
        label->SetVisible(false);
    // SCOPED_TRACE tags every failure in the loop with the button's name, so a failing iteration
    // can be told apart.
    for (const ControlDescription* description : PictureButtons()) {
        SCOPED_TRACE(description->name);
        TImage* button = ButtonNamed(*window, description->name);
        ASSERT_NE(button, nullptr);
        const QRect bounds = ToQRect(button->BoundsRect());
        const QImage idle = Expected(button, std::string(description->picture));
        const QImage hover = Expected(button, std::string(description->hoverPicture));
        // If the two pictures matched, the hover comparisons below would pass even when nothing
        // changed, so the test insists they differ in at least one pixel.
        ASSERT_GT(DifferingPixels(idle, hover, bounds), 0) << "the two pictures look alike";

        EXPECT_EQ(FirstDifference(Surface(), idle, bounds), "");
        MoveTo(bounds.center());
        // With the labels hidden, the button's centre must hit the button itself; otherwise the
        // hover check below would be testing some other control.
        ASSERT_EQ(window->MouseControl(), button);
        EXPECT_EQ(FirstDifference(Surface(), hover, bounds), "");
        MoveTo(Background);
        EXPECT_EQ(FirstDifference(Surface(), idle, bounds), "");
    }
}

// (0, 0) and (443, 382) are the first and last pixels of the 444 by 383 window, and both must be
// in the key colour; Background must not be.
TEST_F(SkinTest, BackgroundIsTheBitmapWithTheKeyColourAroundTheFigure) {
    const QImage surface = Surface();
    EXPECT_EQ(surface.pixel(0, 0) & 0xFFFFFFu, KeyRgb & 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(443, 382) & 0xFFFFFFu, KeyRgb & 0xFFFFFFu);
    EXPECT_NE(surface.pixel(Background) & 0xFFFFFFu, KeyRgb & 0xFFFFFFu);
    EXPECT_EQ(ToQRect(window->Tlo->BoundsRect()), QRect(0, 0, 444, 383));
}

// The hover must hold while the pointer moves from the button's own strip onto its caption label,
// and drop only on the background.
TEST_F(SkinTest, PointerOverTheStripOfUsunZaznaczoneAndThenItsLabelKeepsTheButtonLit) {
    TImage* button = window->UsunZaznaczone;
    // Label1 starts at 232: the button's columns 229 to 231 are its own.
    const QRect strip(229, 349, 3, 24);
    const QImage idle = Expected(button, std::string(PictureOf("UsunZaznaczone")));
    const QImage hover = Expected(button, std::string(HoverPictureOf("UsunZaznaczone")));
    ASSERT_GT(DifferingPixels(idle, hover, strip), 0);

    // (230, 361) lies in the strip's columns 229 to 231 and rows 349 to 372, where the button is
    // topmost.
    MoveTo({230, 361});
    ASSERT_EQ(window->MouseControl(), button);
    EXPECT_EQ(FirstDifference(Surface(), hover, strip), "");
    MoveTo(ToQRect(window->Label1->BoundsRect()).center());
    ASSERT_EQ(window->MouseControl(), window->Label1);
    EXPECT_EQ(FirstDifference(Surface(), hover, strip), "");
    MoveTo(Background);
    EXPECT_EQ(FirstDifference(Surface(), idle, strip), "");
}

// Covers the two ways the pointer can leave a button without entering another control: onto a
// key-colour pixel, and out of the window.
TEST_F(SkinTest, PointerLeavingOverAKeyPixelOrOutOfTheWindowShowsTheIdlePicture) {
    TImage* button = window->Zamknij;
    const QRect bounds = ToQRect(button->BoundsRect());
    const QImage idle = Expected(button, std::string(PictureOf("Zamknij")));
    const QImage hover = Expected(button, std::string(HoverPictureOf("Zamknij")));

    MoveTo(bounds.center());
    ASSERT_EQ(FirstDifference(Surface(), hover, bounds), "");
    // KeyPixel is under no control at all, so MouseControl must become nullptr and the button must
    // show its idle picture again.
    MoveTo(KeyPixel);
    EXPECT_EQ(window->MouseControl(), nullptr);
    EXPECT_EQ(FirstDifference(Surface(), idle, bounds), "");

    MoveTo(bounds.center());
    ASSERT_EQ(FirstDifference(Surface(), hover, bounds), "");
    // A Leave event sent straight to the widget is what the window gets when the pointer leaves
    // it; the button must then return to idle.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(QtWindowOf(*window).Widget(), &leave);
    EXPECT_EQ(window->MouseControl(), nullptr);
    EXPECT_EQ(FirstDifference(Surface(), idle, bounds), "");
}

// The shape is every pixel not exactly in the key colour, the blended edges over key pixels included.
TEST_F(SkinTest, TheWindowShapeIsEveryPixelNotInTheKeyColour) {
    // Walks every pixel of the surface. The window mask must contain exactly the pixels whose RGB
    // is not the key colour, and the walk stops at the first pixel where mask and colour disagree.
    auto checkShape = [&] {
        const QImage surface = Surface();
        const QRegion& mask = QtWindowOf(*window).WindowMask();
        int keyPixels = 0;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                const bool key = (surface.pixel(x, y) & 0xFFFFFFu) == (KeyRgb & 0xFFFFFFu);
                keyPixels += key;
                // Mask membership equal to being a key pixel means either a key pixel inside the
                // shape or a figure pixel outside it.
                if (mask.contains(QPoint(x, y)) == key)
                    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") key " << key;
            }
        }
        // A surface with no key pixel at all would pass the loop with a full mask, so that case is
        // reported as a failure.
        if (keyPixels == 0)
            return testing::AssertionFailure() << "no key pixel";
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(checkShape());
    // Hit testing follows the shape: a key-colour pixel belongs to no control, while Background
    // belongs to Tlo.
    EXPECT_EQ(window->ControlAtPos(ToTPoint(KeyPixel)), nullptr);
    EXPECT_EQ(window->ControlAtPos(ToTPoint(Background)), window->Tlo);
    // The close picture's hover glow reaches over the key colour around the panel.
    MoveTo(ToQRect(window->Zamknij->BoundsRect()).center());
    // The hover picture changes the surface, so the mask must have been rebuilt to match it, and
    // rebuilt again when the pointer leaves.
    EXPECT_TRUE(checkShape());
    MoveTo(Background);
    EXPECT_TRUE(checkShape());
}

// What the window hands to the screen: nothing at all where the surface is in the key colour, the
// surface's own pixels, opaque, everywhere else. The list view draws itself and is left out.
TEST_F(SkinTest, TheWindowsPixelsAreTransparentExactlyWhereTheKeyColorIs) {
    // A see-through window needs both the widget attribute and a surface format with alpha; the
    // per-pixel check below depends on both.
    EXPECT_TRUE(QtWindowOf(*window).Widget()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(Window()->requestedFormat().hasAlpha()) << "the window asks for an alpha channel";
    // Grabs what the widget paints and expects fully transparent 0 where the surface is in the key
    // colour, and the surface's pixel with alpha 0xFF everywhere else. There is no tolerance here:
    // every pixel must match exactly.
    auto checkPixels = [&] {
        const QImage surface = Surface();
        const QImage shown =
            QtWindowOf(*window).Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The loop reads both images at the same coordinates, so a size mismatch is reported
        // instead.
        if (shown.size() != surface.size())
            return testing::AssertionFailure() << "the window's pixels are not the surface's size";
        const QRect list = ToQRect(window->czasy->BoundsRect());
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if (list.contains(x, y))
                    continue;
                // The alpha is forced to 0xFF so that the value can be compared with KeyRgb, which
                // qRgb built as opaque.
                const QRgb source = surface.pixel(x, y) | 0xFF000000u;
                const QRgb expected = source == KeyRgb ? 0u : source;
                if (shown.pixel(x, y) != expected)
                    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                       << shown.pixel(x, y) << ", not " << expected;
            }
        }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(checkPixels());
    // The close picture's hover glow reaches over the key colour around the panel, and goes again.
    MoveTo(ToQRect(window->Zamknij->BoundsRect()).center());
    EXPECT_TRUE(checkPixels());
    MoveTo(Background);
    EXPECT_TRUE(checkPixels());
}

// The menu's pos() is in screen coordinates, so the expected spot is the window's own position
// plus (370, 373) within it.
TEST_F(SkinTest, TheSaveMenuOpensBelowTheSaveButtonFromTheButtonAndFromItsLabel) {
    const QPoint expected = QtWindowOf(*window).Widget()->pos() + QPoint(370, 373);
    // Wyeksportuj's own columns are 370 and 371; Label3 covers the rest.
    for (QPoint press : {QPoint(370, 360), ToQRect(window->Label3->BoundsRect()).center()}) {
        std::optional<QPoint> shownAt;
        QStringList entries;
        // The timer is armed before the click, and the click is checked right after it returns, so
        // the menu is read and closed from within the click's handling. If no popup is active when
        // the timer fires, shownAt stays empty and the assertion below reports which press failed.
        QTimer::singleShot(100, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            shownAt = menu->pos();
            for (QAction* action : menu->actions())
                entries << action->text();
            menu->close();
        });
        QTest::mouseClick(Window(), Qt::LeftButton, {}, press);
        ASSERT_TRUE(shownAt.has_value()) << "no menu from " << press.x() << ", " << press.y();
        EXPECT_EQ(*shownAt, expected);
        EXPECT_EQ(entries, QStringList({QString::fromUtf8("Zapisz jako plik tekstowy"),
                                        QString::fromUtf8("Zapisz jako plik graficzny")}));
    }
}

// After the idle picture is renamed, looking it up by its old name fails. The button must then be
// empty, draw nothing over the background, and still keep its cursor and its click.
TEST_F(SkinTest, AButtonWhosePictureIsMissingShowsTheBackgroundAndStillWorks) {
    TImage* button = window->Zamknij;
    const std::string idle(PictureOf("Zamknij"));
    window->Grafika->ItemByName(idle)->SetName(idle + "-gone");
    // Calling the leave handler directly makes the button look up its idle picture again, now
    // without success.
    window->ZamknijMouseLeave(window);
    EXPECT_TRUE(button->Empty());
    // An empty button must leave the surface exactly as it would be with the button hidden.
    EXPECT_EQ(FirstDifference(Surface(), SurfaceWithout(*window, {button}), ToQRect(button->BoundsRect())),
              "");
    EXPECT_EQ(button->Cursor(), TCursor::crHandPoint);
    // The panel beneath the close picture is not in the key colour: the button takes the click there.
    const QPoint point = ToQRect(button->BoundsRect()).center();
    // Hit testing goes by the pixels beneath, not by the button's picture, so the empty button
    // still takes the press at its centre.
    ASSERT_EQ(window->ControlAtPos(ToTPoint(point)), button);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, point);
    EXPECT_FALSE(window->Showing());
}

TEST_F(SkinTest, ZamknijClosesTheWindow) {
    QTest::mouseClick(Window(), Qt::LeftButton, {}, ToQRect(window->Zamknij->BoundsRect()).center());
    EXPECT_FALSE(window->Showing());
}

TEST_F(SkinTest, MinimalizujMinimisesTheWindow) {
    ASSERT_FALSE(QtWindowOf(*window).Widget()->isMinimized());
    QTest::mouseClick(Window(), Qt::LeftButton, {}, ToQRect(window->Minimalizuj->BoundsRect()).center());
    // Minimising goes through the window system and may finish after the click returns, so the
    // check is polled for up to 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QtWindowOf(*window).Widget()->isMinimized(); }, 2000));
}

// Any mouse button pressed on the background, or on a control that passes its press to ipng, drags
// the window for as long as it is held.
TEST_F(SkinTest, PressingAnyButtonOnTheBackgroundMovesTheWindowWithThePointer) {
    struct Press {
        Qt::MouseButton button;
        QPoint at;
    };
    // The time label lies under ipng, so pressing on it presses ipng.
    for (const Press& press :
         {Press{Qt::LeftButton, Background}, Press{Qt::RightButton, Background},
          Press{Qt::MiddleButton, Background}, Press{Qt::LeftButton, QPoint(100, 313)}}) {
        SCOPED_TRACE(press.button);
        const QPoint before = QtWindowOf(*window).Widget()->pos();
        // Each case starts from the position it records just before, so the window's moves in
        // earlier cases do not affect the expected offset.
        QTest::mousePress(Window(), press.button, {}, press.at);
        // The window follows, so the pointer stays over the point pressed.
        QTest::mouseMove(Window(), press.at + QPoint(30, 40));
        // Because the window followed the pointer, the press point is again under the pointer in
        // window coordinates, and the release happens there.
        QTest::mouseRelease(Window(), press.button, {}, press.at);
        EXPECT_EQ(QtWindowOf(*window).Widget()->pos(), before + QPoint(30, 40));
        // The form's Left and Top must follow the widget's real position after a drag.
        EXPECT_EQ(QPoint(window->Left(), window->Top()), QtWindowOf(*window).Widget()->pos());
        // After the release the pointer no longer drags the window.
        QTest::mouseMove(Window(), press.at + QPoint(20, 0));
        EXPECT_EQ(QtWindowOf(*window).Widget()->pos(), before + QPoint(30, 40));
    }
}

// Other buttons pressed and released during a drag neither end it nor reach the controls.
TEST_F(SkinTest, ADragEndsWithTheReleaseOfTheButtonThatBeganIt) {
    const QPoint before = QtWindowOf(*window).Widget()->pos();
    int clicks = 0;
    // Counting Tlo's clicks shows that the left and middle clicks made during the drag never reach
    // the controls.
    window->Tlo->OnClick = [&](TPersistent*) { ++clicks; };
    QTest::mousePress(Window(), Qt::RightButton, {}, Background);
    QTest::mouseMove(Window(), Background + QPoint(30, 40));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Background);
    QTest::mouseClick(Window(), Qt::MiddleButton, {}, Background);
    QTest::mouseMove(Window(), Background + QPoint(10, 0));
    EXPECT_EQ(QtWindowOf(*window).Widget()->pos(), before + QPoint(40, 40)) << "still following";
    QTest::mouseRelease(Window(), Qt::RightButton, {}, Background);
    QTest::mouseMove(Window(), Background + QPoint(20, 20));
    EXPECT_EQ(QtWindowOf(*window).Widget()->pos(), before + QPoint(40, 40));
    // Zero clicks means the left and middle clicks during the right-button drag were taken by the
    // drag and not passed on.
    EXPECT_EQ(clicks, 0);
}

// The press is made on punkt's own pixel, so it must not start a drag even though a drag-sized
// move and release follow.
TEST_F(SkinTest, PressingOnTheCentreDotDoesNothing) {
    const QPoint before = QtWindowOf(*window).Widget()->pos();
    ASSERT_EQ(window->ControlAtPos({108, 275}), window->punkt);
    QTest::mousePress(Window(), Qt::LeftButton, {}, {108, 275});
    QTest::mouseMove(Window(), {138, 315});
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, {138, 315});
    EXPECT_EQ(QtWindowOf(*window).Widget()->pos(), before);
}

TEST_F(SkinTest, TheWindowCarriesTheTitleAndTheIcon) {
    EXPECT_EQ(QtWindowOf(*window).Widget()->windowTitle(), QString("Tikmer"));
    EXPECT_TRUE(window->HasIcon());
    // The icon must give a full 48 by 48 pixmap, not a smaller image inside it.
    EXPECT_EQ(QApplication::windowIcon().pixmap(48, 48).size(), QSize(48, 48));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// FormCreate runs at construction through CreateForm; here the window is made by hand so that an
// asset can go missing before its creation handler runs.
class FailingCreationTest : public testing::TestWithParam<const char*> {};

// Builds the window by hand with one stored asset renamed, runs its creation handler, and checks
// three things: the message box names the missing asset, the steps before the failing one have
// loaded, and the window still shows and works.
TEST_P(FailingCreationTest, AFailedStepIsShownAndTheLaterStepsAreSkipped) {
    const std::string missing = GetParam();
    // The window is also published through the global TikmerOkno, and the global is cleared again
    // once the window is deleted at the end.
    auto* window = new TTikmerOkno(Application);
    TikmerOkno = window;
    // Stopping anim keeps the hand's timer from touching ipng while the creation steps are being
    // checked.
    window->anim->SetEnabled(false);
    window->Grafika->ItemByName(missing)->SetName(missing + "-gone");
    const TExpectedErrorBox expected;
    QString shown;
    // DoCreate shows the error box modally, so the box is answered from a timer that fires while
    // it is open; its text is kept for the check below.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    window->DoCreate();
    EXPECT_TRUE(shown.contains(QString::fromStdString(missing))) << shown.toStdString();

    // Maps the missing asset to the step that fails: "tlo" to 3, "punkt" to 4, any other to 5. For
    // "punkt" this gives 4: Tlo has loaded (4 <= 3 is false), punkt is empty, and so is everything
    // loaded after it.
    const int failedStep = missing == "tlo" ? 3 : missing == "punkt" ? 4 : 5;
    EXPECT_EQ(window->Tlo->Empty(), failedStep <= 3);
    EXPECT_EQ(window->punkt->Empty(), failedStep <= 4);
    EXPECT_TRUE(window->ipng->Empty());
    for (const ControlDescription* description : PictureButtons())
        EXPECT_TRUE(ButtonNamed(*window, description->name)->Empty()) << description->name;

    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(*window).Widget()));
    EXPECT_TRUE(window->Showing());
    // With no background, every pixel under the buttons is key colour, so no control is hit there;
    // the list view's rectangle must still be in the window's shape.
    if (failedStep == 3) {
        EXPECT_EQ(window->ControlAtPos(ToTPoint(ToQRect(window->Zamknij->BoundsRect()).center())), nullptr)
            << "without the background the window is all key colour but for the captions";
        EXPECT_TRUE(QtWindowOf(*window).WindowMask().contains(ToQRect(window->czasy->BoundsRect())))
            << "the lap list stays in the window";
    }
    // A button gets its pictures on the first enter and leave.
    QTest::mouseMove(QtWindowOf(*window).Widget()->windowHandle(), Background);
    QTest::mouseMove(QtWindowOf(*window).Widget()->windowHandle(),
                     ToQRect(window->Zamknij->BoundsRect()).center());
    EXPECT_EQ(window->Zamknij->Empty(), failedStep == 3);
    delete window;
    TikmerOkno = nullptr;
}

// NamedByPrinting names each case after its asset name.
INSTANTIATE_TEST_SUITE_P(MissingAsset, FailingCreationTest, testing::Values("tlo", "punkt", "wskaz"),
                         NamedByPrinting());

} // namespace
