/*
 * Drives the Qt form window through real Qt events and reads back what it composes and routes. The
 * fixture shows a 100 by 80 form filled with the key colour. AddImage places recording images
 * whose handlers append text to events, and tests compare that list with what they expect,
 * together with pixels of the composed surface, painted regions and window positions. The shared
 * routing table is replayed through Qt's mouse events, except for cases that need a lost capture.
 * Separate tests cover drag-distance window moves, key repeat detection, the list view as a mouse
 * target, and how an error in a form's creation is shown.
 */
#include "platform/ui/qt/FormWindow.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/qt/QtGeometry.h"
#include "platform/ui/qt/QtPictures.h"
#include "tests/platform/ui/FormRoutingCases.h"
#include "tests/support/ExpectedErrorBox.h"
#include "tests/support/RecordingControls.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The form's fill colour; any composed pixel that no picture covers reads back as 221, 48, 134.
constexpr TColor Key = RGBColor(221, 48, 134);

// ARGB32 keeps the alpha given with qRgba, so a half-transparent picture stays half-transparent;
// qRgb gives full alpha.
QImage Filled(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class FormWindowTest : public testing::Test {
protected:
    // Each test waits until the window is exposed, so the composed surface and the mouse events it
    // sends go to a mapped window. If the form is never shown, the ASSERT ends the test here.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(100, 80);
        form->SetColor(Key);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(*form).Widget()));
    }

    // Turns a QRect into the left, top, width and height bounds that AddRecordingImage takes; the
    // image's mouse events are recorded into events.
    TImage* AddImage(const std::string& name, QRect bounds) {
        return AddRecordingImage(*form, name, {bounds.left(), bounds.top(), bounds.width(), bounds.height()},
                                 events);
    }

    QWindow* Window() const { return QtWindowOf(*form).Widget()->windowHandle(); }
    // Reads the window's composed image rather than the screen, so the test sees what composition
    // produced whatever the display does.
    QRgb Pixel(int x, int y) { return QtWindowOf(*form).ComposedSurface().pixel(x, y); }

    std::unique_ptr<TForm> form;
    std::vector<std::string> events;
};

// The form's rules of composition are checked over the recording backend; here Qt's canvas places,
// blends and clips what the form gives it.
TEST_F(FormWindowTest, QtsCanvasBlendsEachPictureOverWhatLiesBeneath) {
    TImage* below = AddImage("below", {10, 10, 40, 40});
    below->SetPicture(ToArgbPixels(Filled(40, 40, qRgb(0, 0, 255))));
    TImage* above = AddImage("above", {30, 30, 40, 40});
    above->SetPicture(ToArgbPixels(Filled(40, 40, qRgba(255, 0, 0, 128))));
    // Pixel (5, 5) lies outside both images, so only the fill shows.
    EXPECT_EQ(Pixel(5, 5), qRgb(221, 48, 134));
    EXPECT_EQ(Pixel(20, 20), qRgb(0, 0, 255));
    // Half-transparent red blended over blue, and over the fill colour.
    EXPECT_EQ(Pixel(40, 40), qRgb(128, 0, 127));
    // Over the fill: red 255·128/255 + 221·127/255 ≈ 238, green 48·127/255 ≈ 24, blue 134·127/255
    // ≈ 67.
    EXPECT_EQ(Pixel(60, 60), qRgb(238, 24, 67));
}

TEST_F(FormWindowTest, QtsCanvasClipsAPictureToItsControl) {
    TImage* image = AddImage("image", {20, 20, 20, 20});
    image->SetCenter(true);
    // 23 wide in 20: (20 - 23) / 2 = -1 (towards zero), so the picture starts one pixel left.
    QImage picture = Filled(23, 23, qRgb(0, 255, 0));
    // The marked corners show the offset: at −1, pixel (0, 0) is clipped away and pixel (1, 1)
    // lands on the control's corner at (20, 20).
    picture.setPixel(0, 0, qRgb(255, 255, 0));
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    image->SetPicture(ToArgbPixels(picture));
    EXPECT_EQ(ToQPoint(image->PictureOffset()), QPoint(-1, -1));
    EXPECT_EQ(Pixel(20, 20), qRgb(0, 0, 0)) << "picture pixel (1, 1) at the control's corner";
    EXPECT_EQ(Pixel(19, 19), qRgb(221, 48, 134)) << "nothing outside the control";
    // The picture reaches 20 − 1 + 23 = 42, but the control ends at 39, so (40, 40) shows the
    // fill.
    EXPECT_EQ(Pixel(40, 40), qRgb(221, 48, 134));
    EXPECT_EQ(Pixel(39, 39), qRgb(0, 255, 0));
    // 17 wide in 20: (20 - 17) / 2 = 1.
    image->SetPicture(ToArgbPixels(Filled(17, 17, qRgb(0, 255, 0))));
    EXPECT_EQ(ToQPoint(image->PictureOffset()), QPoint(1, 1));
    EXPECT_EQ(Pixel(20, 20), qRgb(221, 48, 134));
    EXPECT_EQ(Pixel(21, 21), qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(37, 37), qRgb(0, 255, 0));
    // The 17-pixel picture covers 21 through 37; (38, 38) inside the control is fill.
    EXPECT_EQ(Pixel(38, 38), qRgb(221, 48, 134)) << "never scaled";
}

TEST_F(FormWindowTest, LoadsABitmapFileAndTakesItsSize) {
    TImage* image = AddImage("image", {5, 5, 1, 1});
    image->SetAutoSize(true);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A 30 by 20 bitmap is written into bytes in memory, copied into a TMemoryStream and rewound
    // to its start before loading.
    Filled(30, 20, qRgb(9, 8, 7)).convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    image->LoadBitmapFromStream(stream);
    // With AutoSize the 1 by 1 bounds take the picture's size and keep their top left, so the last
    // picture pixel is at (5 + 29, 5 + 19) = (34, 24).
    EXPECT_EQ(ToQRect(image->BoundsRect()), QRect(5, 5, 30, 20));
    EXPECT_EQ(Pixel(34, 24), qRgb(9, 8, 7));

    TMemoryStream damaged;
    // Thirteen bytes that begin with a bitmap's signature but hold no image.
    damaged.WriteBuffer("BM not really", 13);
    damaged.SetPosition(0);
    EXPECT_THROW(image->LoadBitmapFromStream(damaged), EInvalidGraphic);
    EXPECT_EQ(ToQImage(image->Picture()).size(), QSize(30, 20)) << "a failed load keeps the picture";
}

TEST_F(FormWindowTest, RecomposesOnlyTheChangedControl) {
    auto* label = new TLabel(form.get());
    label->SetBounds(10, 10, 50, 15);
    label->SetParent(form.get());
    AddImage("other", {0, 40, 100, 40});
    // Composing once here takes in everything the setup changed, so the area collected below comes
    // only from the caption change.
    QtWindowOf(*form).ComposedSurface();
    QRegion composed;
    // Each composition reports the area it recomposed; these areas are added up across calls.
    QtWindowOf(*form).OnSurfaceComposed = [&](const QRegion& area) { composed += area; };
    label->SetCaption("12:34");
    QtWindowOf(*form).ComposedSurface();
    // Only the label's rectangle is recomposed; the image below it at y 40 is untouched.
    EXPECT_EQ(composed, QRegion(10, 10, 50, 15));
}

// Gathers the region of every paint event the widget gets. It returns false so that the widget
// still paints.
class PaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(FormWindowTest, AChangeHeldBackForTheNextFrameReachesTheScreenWhenNoChangeFollows) {
    TImage* first = AddImage("first", {0, 0, 10, 10});
    TImage* second = AddImage("second", {50, 50, 10, 10});
    // Lets the paints for adding both images pass before the recorder is installed, so it records
    // only the paints caused by the picture changes.
    QTest::qWait(100);
    PaintRecorder recorder;
    QtWindowOf(*form).Widget()->installEventFilter(&recorder);
    first->SetPicture(ToArgbPixels(Filled(10, 10, qRgb(255, 0, 0))));
    // Within the same frame: held back, and nothing comes after it.
    second->SetPicture(ToArgbPixels(Filled(10, 10, qRgb(0, 0, 255))));
    // Waits up to a second for a paint covering the second image, which was held back and followed
    // by no other change.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return recorder.painted.contains(ToQRect(second->BoundsRect())); }, 1000));
    EXPECT_TRUE(recorder.painted.contains(ToQRect(first->BoundsRect())));
    QtWindowOf(*form).Widget()->removeEventFilter(&recorder);
}

// The routing table through Qt's own mouse events. Qt tells a window of no capture that another takes
// (a menu grabs the pointer and the release goes there); the buttons that the next move and press carry
// tell the form instead (ALostReleaseEndsTheMove below), so the cases that lose the capture are left
// to the backends that hear of it.
std::vector<TRoutingCase> QtRoutingCases() {
    // Keeps each shared case unchanged unless one of its steps is a lost capture, which Qt cannot
    // produce.
    std::vector<TRoutingCase> cases;
    for (const TRoutingCase& routing : FormRoutingCases()) {
        const bool losesCapture =
            std::any_of(routing.Steps.begin(), routing.Steps.end(),
                        [](const TStep& step) { return step.Act == TAct::CaptureLost; });
        if (!losesCapture)
            cases.push_back(routing);
    }
    return cases;
}

class QtFormRoutingTest : public FormWindowTest, public testing::WithParamInterface<TRoutingCase> {
protected:
    // Turns one routing step into a mouse event on the window at the step's point. Presses,
    // releases and moves go through QTest; the double click and the leave are sent straight to the
    // widget.
    void Play(const TStep& step) {
        const QPoint at(step.At.X, step.At.Y);
        switch (step.Act) {
        case TAct::Move:
            QTest::mouseMove(Window(), at);
            break;
        case TAct::LeftDown:
            QTest::mousePress(Window(), Qt::LeftButton, {}, at);
            break;
        case TAct::LeftUp:
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
            break;
        case TAct::LeftDouble: {
            // QTest keeps its presses apart by more than the double-click time; the system's double-click
            // event stands for the second press.
            QMouseEvent second(QEvent::MouseButtonDblClick, at, Window()->mapToGlobal(at), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(QtWindowOf(*form).Widget(), &second);
            break;
        }
        case TAct::RightDown:
            QTest::mousePress(Window(), Qt::RightButton, {}, at);
            break;
        case TAct::RightUp:
            QTest::mouseRelease(Window(), Qt::RightButton, {}, at);
            break;
        case TAct::Leave: {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(QtWindowOf(*form).Widget(), &leave);
            break;
        }
        case TAct::CaptureLost:
            // Unreachable for the filtered cases; if reached, FAIL ends Play and marks the test
            // failed.
            FAIL() << "Qt reports no lost capture";
        }
    }
};

// The case's images are placed, with their visibility, before any step is played, and every step
// is played before the recorded events are compared with the case's expected list.
TEST_P(QtFormRoutingTest, RoutesQtsMouseEvents) {
    for (const TPlacedImage& image : GetParam().Images) {
        const TRect& bounds = image.Bounds;
        AddImage(image.Name, {bounds.Left, bounds.Top, bounds.Width, bounds.Height})
            ->SetVisible(image.Visible);
    }
    for (const TStep& step : GetParam().Steps)
        Play(step);
    EXPECT_EQ(events, GetParam().Expected);
}

// NamedByRoutingCase gives each instantiated case its name.
INSTANTIATE_TEST_SUITE_P(Cases, QtFormRoutingTest, testing::ValuesIn(QtRoutingCases()), NamedByRoutingCase());

TEST_F(FormWindowTest, EnterAndLeaveLeaveNoControlUnderThePointer) {
    AddImage("back", {0, 0, 100, 80});
    QTest::mouseMove(Window(), {5, 5});
    // Sent straight to the widget, as Qt sends it when the pointer leaves the window.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(QtWindowOf(*form).Widget(), &leave);
    EXPECT_EQ(form->MouseControl(), nullptr);
}

// A menu that takes the pointer during a drag gets the button's release; the window then hears only of
// a move with no button held, and that ends the move it was making.
TEST_F(FormWindowTest, ALostReleaseEndsTheMove) {
    TImage* back = AddImage("back", {0, 0, 100, 80});
    AddImage("front", {80, 60, 20, 20});
    back->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    QWidget* widget = QtWindowOf(*form).Widget();
    const QPoint before = widget->pos();
    // The right press lands on back, whose handler begins a window move from (10, 10).
    QTest::mousePress(Window(), Qt::RightButton, {}, {10, 10});
    // A move that carries no button is all the window hears once the release has gone elsewhere.
    QMouseEvent buttonless(QEvent::MouseMove, QPointF(60, 50), Window()->mapToGlobal(QPointF(60, 50)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &buttonless);
    EXPECT_EQ(widget->pos(), before) << "the window moved with no button held";
    // Events are cleared so that only what follows the ended move is compared. The release at (60,
    // 50) adds nothing, and the click on front at (85, 65) arrives at (5, 5) in front's
    // coordinates.
    events.clear();
    QTest::mouseRelease(Window(), Qt::RightButton, {}, {60, 50});
    QTest::mouseClick(Window(), Qt::LeftButton, {}, {85, 65});
    EXPECT_EQ(events,
              (std::vector<std::string>{"leave back", "enter front", "down front 0 at 5,5", "click front"}));
}

TEST_F(FormWindowTest, OutsideTheWindowShapeNoControlGetsTheMouse) {
    AddImage("a", {0, 0, 100, 80});
    // The mask keeps only the left half, 0 to 49, so (60, 10) is outside the shape.
    QtWindowOf(*form).SetWindowMask(QRegion(0, 0, 50, 80));
    QTest::mouseMove(Window(), {11, 12});
    QTest::mouseClick(Window(), Qt::LeftButton, {}, {60, 10});
    // a is entered at (11, 12) and left when the pointer goes outside the shape; the click outside
    // brings no down or click.
    EXPECT_EQ(events, (std::vector<std::string>{"enter a", "leave a"}));
    QtWindowOf(*form).SetWindowMask(QRegion());
    // Once the mask is cleared with an empty region, (60, 10) lies on a control again.
    EXPECT_NE(form->ControlAtPos({60, 10}), nullptr);
}

TEST_F(FormWindowTest, ExceptionsInHandlersDoNotStopTheRouting) {
    TImage* image = AddImage("a", {0, 0, 100, 80});
    // This handler replaces the recording one for enter, so no "enter a" is recorded; the throw
    // shows an error box instead.
    image->OnMouseEnter = [](TPersistent*) { throw std::runtime_error("enter failed"); };
    const TExpectedErrorBox expected;
    QString shown;
    // The error box is modal and would hold the click until it is closed, so a timer reads its
    // text and accepts it after 50 ms.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(Window(), Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(shown, "enter failed");
    // The down and the click still reach a after the failed enter.
    EXPECT_EQ(events, (std::vector<std::string>{"down a 0 at 10,10", "click a"}));
}

// A press on a control that asks for a window move moves the window only once the pointer has
// travelled past the drag distance with the button held; then the window keeps the point pressed
// under the pointer. Steps are pointer positions relative to the press point, in units of the drag
// distance plus an offset in pixels.
TEST_F(FormWindowTest, AWindowMoveBeginsOnlyPastTheDragDistance) {
    // A pointer offset along one axis: distances times the drag distance plus pixels. With
    // distance d, {1, 1} is d + 1 and {-1, -1} is −d − 1.
    struct Step {
        int distances;
        int pixels;
    };
    struct Case {
        const char* name;
        Qt::MouseButton button;
        std::vector<Step> horizontal;
        std::vector<Step> vertical;
        bool moves;
    };
    const Case cases[] = {
        {"a tap", Qt::LeftButton, {}, {}, false},
        {"a right tap", Qt::RightButton, {}, {}, false},
        {"up to the distance across", Qt::LeftButton, {{1, 0}}, {{0, 0}}, false},
        {"up to the distance down and back", Qt::MiddleButton, {{0, 0}, {0, 0}}, {{1, 0}, {-1, 0}}, false},
        {"past the distance across", Qt::LeftButton, {{1, 1}}, {{0, 0}}, true},
        {"past the distance up", Qt::RightButton, {{0, 0}}, {{-1, -1}}, true},
        {"past it, then on", Qt::MiddleButton, {{1, 1}, {3, 5}}, {{0, 2}, {2, 0}}, true},
        {"slowly past it",
         Qt::LeftButton,
         {{0, 1}, {0, 2}, {1, 0}, {1, 1}},
         {{0, 0}, {0, 1}, {0, 1}, {0, 1}},
         true},
    };
    TImage* back = AddImage("back", {0, 0, 100, 80});
    back->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    // The steps scale by one distance for both axes, so the test needs both to be equal and
    // positive.
    const int distance = QtWindowOf(*form).DragDistance().X;
    ASSERT_EQ(QtWindowOf(*form).DragDistance().Y, distance);
    ASSERT_GT(distance, 0);
    const QPoint press(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = QtWindowOf(*form).Widget();
        const QPoint before = widget->pos();
        QTest::mousePress(Window(), c.button, {}, press);
        QPoint last;
        for (std::size_t i = 0; i < c.horizontal.size(); ++i) {
            // For the case that moves past the distance and then on, with distance d the offsets
            // go from (d + 1, 2) to (3d + 5, 2d), and the window should end up moved by (3d + 5,
            // 2d).
            last = QPoint(c.horizontal[i].distances * distance + c.horizontal[i].pixels,
                          c.vertical[i].distances * distance + c.vertical[i].pixels);
            // While the window follows, the pointer's window point stays the one pressed.
            const QPoint moved = widget->pos() - before;
            // Sent in window coordinates: subtracting how far the window has moved keeps the
            // pointer's screen point at the press point plus last.
            QTest::mouseMove(Window(), press + last - moved);
        }
        const QPoint moved = widget->pos() - before;
        QTest::mouseRelease(Window(), c.button, {}, press + last - moved);
        // A case that moves must move the window by exactly the last offset. Reaching the
        // distance, as in {1, 0}, is not enough; it has to be passed.
        EXPECT_EQ(widget->pos() - before, c.moves ? last : QPoint());
        // After the release the free pointer moves on and the window stays.
        const QPoint after = widget->pos();
        QTest::mouseMove(Window(), {70, 60});
        QTest::mouseMove(Window(), {10, 5});
        EXPECT_EQ(widget->pos(), after);
        // Moving back to the press point gives the next case the same starting point.
        QTest::mouseMove(Window(), press);
    }
}

// A tap that could have become a move leaves the controls working: a click still clicks.
TEST_F(FormWindowTest, AfterATapOnTheBackgroundAClickReachesItsControl) {
    // back's down handler replaces the recording one, so its presses are not recorded and only its
    // enter, click and leave are.
    TImage* back = AddImage("back", {0, 0, 100, 80});
    back->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    AddImage("button", {60, 50, 20, 20});
    const QPoint before = QtWindowOf(*form).Widget()->pos();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, {10, 10});
    QTest::mouseClick(Window(), Qt::RightButton, {}, {10, 10});
    QTest::mouseMove(Window(), {65, 55});
    QTest::mouseClick(Window(), Qt::LeftButton, {}, {65, 55});
    EXPECT_EQ(QtWindowOf(*form).Widget()->pos(), before);
    // Neither tap moves the window, and the later click on button still gets its down at (5, 5)
    // relative to button, and its click.
    EXPECT_EQ(events, (std::vector<std::string>{"enter back", "click back", "leave back", "enter button",
                                                "down button 0 at 5,5", "click button"}));
}

// X repeats a held key as a release and a press with the same time stamp, which Qt does not always mark
// as a repeat; the form sees such a press as one, and every other press as a fresh one.
TEST_F(FormWindowTest, APressWithTheTimeOfTheReleaseBeforeItIsARepeat) {
    struct Case {
        const char* name;
        int releasedKey;
        // Time stamps in milliseconds; a release and a press at 5000 match, while 5033 does not.
        quint64 releasedAt;
        int pressedKey;
        quint64 pressedAt;
        bool markedByQt;
        bool repeat;
    };
    const Case cases[] = {
        {"the same key at the same time", Qt::Key_Space, 5000, Qt::Key_Space, 5000, false, true},
        {"the same key later", Qt::Key_Space, 5000, Qt::Key_Space, 5033, false, false},
        {"another key at the same time", Qt::Key_Return, 5000, Qt::Key_Space, 5000, false, false},
        {"no time stamps", Qt::Key_Space, 0, Qt::Key_Space, 0, false, false},
        {"marked by Qt", Qt::Key_Space, 5000, Qt::Key_Space, 5040, true, true},
    };
    std::vector<bool> repeats;
    // Records only the Repeat flag of each key press the form gets.
    form->OnKeyDown = [&](TPersistent*, TKeyPress& key) { repeats.push_back(key.Repeat); };
    QWidget* widget = QtWindowOf(*form).Widget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repeats.clear();
        QKeyEvent release(QEvent::KeyRelease, c.releasedKey, Qt::NoModifier);
        release.setTimestamp(c.releasedAt);
        QApplication::sendEvent(widget, &release);
        // The last constructor argument sets Qt's own auto-repeat mark, which counts as a repeat
        // whatever the times are.
        QKeyEvent press(QEvent::KeyPress, c.pressedKey, Qt::NoModifier, QString(), c.markedByQt);
        press.setTimestamp(c.pressedAt);
        QApplication::sendEvent(widget, &press);
        // A second press at that time follows no release: a fresh press.
        QKeyEvent again(QEvent::KeyPress, c.pressedKey, Qt::NoModifier);
        again.setTimestamp(c.pressedAt);
        QApplication::sendEvent(widget, &again);
        // Each case expects two flags: the press's own, then false for the second press, which
        // follows no release.
        EXPECT_EQ(repeats, (std::vector<bool>{c.repeat, false}));
    }
}

} // namespace

namespace {

TEST_F(FormWindowTest, MovingOntoTheListViewLeavesTheControlBeneath) {
    AddImage("back", {0, 0, 100, 80});
    auto* list = new TListView(form.get());
    list->SetBounds(50, 0, 50, 80);
    list->SetParent(form.get());
    // Only the list's enter is recorded; nothing records its leave, so moving back shows as "enter
    // back" alone.
    list->OnMouseEnter = [this](TPersistent*) { events.push_back("enter list"); };
    QTest::mouseMove(Window(), {10, 11});
    QTest::mouseMove(Window(), {70, 40});
    EXPECT_EQ(form->MouseControl(), list);
    QTest::mouseMove(Window(), {20, 40});
    // (10, 11) enters back; (70, 40) lies on the list, so back is left and the list is entered;
    // (20, 40) enters back again.
    EXPECT_EQ(events, (std::vector<std::string>{"enter back", "leave back", "enter list", "enter back"}));
}

} // namespace

namespace {

class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner) {
        // The handler throws, so the form's creation fails and the message reaches the error box.
        OnCreate = [](TPersistent*) { throw Exception("Nie ma tła"); };
    }
};

TEST(ApplicationTest, AnErrorWhileCreatingAFormIsShownAndTheFormStays) {
    const TExpectedErrorBox expected;
    QString shown;
    // Reads and accepts the modal error box, which would otherwise block CreateForm.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    FailingForm* form = nullptr;
    // The form pointer is filled in even though its OnCreate threw, and it becomes the main form.
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(shown, QString::fromUtf8("Nie ma tła"));
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_FALSE(form->Showing()) << "a form is shown by the message loop, not by its creation";
    // Deleting the main form leaves the application with none.
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

} // namespace
