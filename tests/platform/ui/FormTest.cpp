#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "tests/platform/ui/FormRoutingCases.h"
#include "tests/support/ExpectedErrorBox.h"
#include "tests/support/RecordingControls.h"
#include "tests/support/fake/FakeApplicationSystem.h"
#include "tests/support/fake/FakeFormWindow.h"
#include "tests/support/fake/FakeListViewNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Key is the form's fill from SetUp, and KeyPixel is the same colour as the surface reports it:
// 221, 48 and 134 are 0xDD, 0x30 and 0x86.
constexpr TColor Key = RGBColor(221, 48, 134);
constexpr std::uint32_t KeyPixel = 0xDD3086u;

// Builds a width by height picture with every pixel set to one premultiplied ARGB value.
TArgbPixels Filled(int width, int height, std::uint32_t premultiplied) {
    TArgbPixels pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.Row(y)[x] = premultiplied;
    return pixels;
}

class FormTest : public testing::Test {
protected:
    // Each test gets a new 100 x 80 form that is already shown, with Key as its fill colour.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(100, 80);
        form->SetColor(Key);
        form->Show();
    }

    // The picture reports its handler calls into events in the format of FormRoutingCases.h, such
    // as "down NAME BUTTON at X,Y" in its own coordinates.
    TImage* AddImage(const std::string& name, const TRect& bounds) {
        return AddRecordingImage(*form, name, bounds, events);
    }

    // Lists are windowed controls: they draw themselves outside the composed surface and keep
    // their whole rectangle for the mouse.
    TListView* AddList(const TRect& bounds) {
        auto* list = new TListView(form.get());
        list->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        list->SetParent(form.get());
        return list;
    }

    // The window behind the form; Pixel reads the surface as it is composed there.
    TFakeFormWindow& Window() const { return FakeWindowOf(*form); }
    std::uint32_t Pixel(int x, int y) const { return Window().Pixel(x, y); }

    std::unique_ptr<TForm> form;
    std::vector<std::string> events;
};

TEST_F(FormTest, ComposesFillThenControlsBottomToTop) {
    TImage* below = AddImage("below", {10, 10, 40, 40});
    below->SetPicture(Filled(40, 40, 0xFF0000FFu));
    TImage* above = AddImage("above", {30, 30, 40, 40});
    // Red at half alpha, premultiplied.
    above->SetPicture(Filled(40, 40, 0x80800000u));
    AddList({0, 60, 20, 20});
    // (5,5) lies outside both pictures, so it shows the form's fill.
    EXPECT_EQ(Pixel(5, 5), KeyPixel);
    EXPECT_EQ(Pixel(20, 20), 0x0000FFu);
    // Premultiplied source over destination: red 0x80 plus blue 0xFF times (255 - 128)/255, about
    // 0x7F, gives 0x80007F.
    EXPECT_EQ(Pixel(40, 40), 0x80007Fu) << "blended over the picture beneath";
    // Over the fill, the same half-alpha red gives red 0x80 + 0xDD·127/255 ≈ 0xEE, green
    // 0x30·127/255 ≈ 0x18 and blue 0x86·127/255 ≈ 0x43.
    EXPECT_EQ(Pixel(60, 60), 0xEE1843u) << "blended over the form's colour";
    EXPECT_EQ(Pixel(70, 70), KeyPixel) << "nothing beyond the picture";
    EXPECT_EQ(Pixel(5, 65), KeyPixel) << "a windowed control draws itself, not on the surface";

    // With "below" in front, its opaque blue covers the overlap. (60,60) lies outside "below", so
    // it keeps the blend over the fill.
    below->BringToFront();
    EXPECT_EQ(Pixel(40, 40), 0x0000FFu);
    EXPECT_EQ(Pixel(60, 60), 0xEE1843u);
    // SendToBack restores the first order, so the overlap shows the blend again.
    below->SendToBack();
    EXPECT_EQ(Pixel(40, 40), 0x80007Fu);

    above->SetVisible(false);
    EXPECT_EQ(Pixel(40, 40), 0x0000FFu);
    EXPECT_EQ(Pixel(60, 60), KeyPixel) << "a hidden control is not drawn";
    above->SetVisible(true);
    EXPECT_EQ(Pixel(60, 60), 0xEE1843u);
    // Deleting the control must also drop its picture from the surface.
    delete above;
    EXPECT_EQ(Pixel(60, 60), KeyPixel) << "a control that goes takes its picture with it";
}

TEST_F(FormTest, RecomposesOnlyWhatChanged) {
    auto* label = new TLabel(form.get());
    label->SetBounds(10, 10, 50, 15);
    label->SetParent(form.get());
    TImage* image = AddImage("other", {0, 40, 100, 40});
    // Composing once here settles the earlier changes, so the count taken next grows only by what
    // follows.
    Window().ComposedSurface();
    const auto composedBefore = Window().ComposedAreas().size();
    label->SetCaption("12:34");
    // Setting the same caption twice yields a single composed area, the label's own rectangle.
    label->SetCaption("12:34");
    Window().ComposedSurface();
    ASSERT_EQ(Window().ComposedAreas().size(), composedBefore + 1);
    EXPECT_EQ(Window().ComposedAreas().back(), (TRect{10, 10, 50, 15}));
    // Moving the picture from y 40 to y 50 marks its old area (40 to 80) and its new one (50 to
    // 90). Their union, clipped to the 80-high form, is {0, 40, 100, 40}.
    image->SetBounds(0, 50, 100, 40);
    Window().ComposedSurface();
    EXPECT_EQ(Window().ComposedAreas().back(), (TRect{0, 40, 100, 40}))
        << "old and new place, within the form";
}

TEST_F(FormTest, ALabelDrawsItsTextWithinItsRectangleOnly) {
    auto* label = new TLabel(form.get());
    label->SetBounds(20, 20, 30, 18);
    label->SetTransparent(true);
    label->SetAlignment(TAlignment::taCenter);
    label->SetLayout(TTextLayout::tlCenter);
    label->SetFontColor(clWhite);
    // The caption is wider than the 30 x 18 label, so it must still be drawn with the label's
    // rectangle as both its area and its clip.
    label->SetCaption("gWgWgWgW");
    label->SetParent(form.get());
    Window().ComposedSurface();
    ASSERT_FALSE(Window().Texts().empty());
    const TFakeCanvas::TText& text = Window().Texts().back();
    EXPECT_EQ(text.Text, "gWgWgWgW");
    EXPECT_EQ(text.Area, (TRect{20, 20, 30, 18}));
    EXPECT_EQ(text.Clip, (TRect{20, 20, 30, 18}));
    EXPECT_EQ(text.Color, clWhite);
    EXPECT_EQ(text.Alignment, TAlignment::taCenter);
    EXPECT_EQ(text.Layout, TTextLayout::tlCenter);
    EXPECT_EQ(Pixel(25, 25), KeyPixel) << "a transparent label leaves what lies beneath";
    label->SetTransparent(false);
    label->SetColor(RGBColor(1, 2, 3));
    EXPECT_EQ(Pixel(25, 25), 0x010203u) << "an opaque label fills its rectangle";
    // (19,25) is one pixel left of the label and keeps the form's fill.
    EXPECT_EQ(Pixel(19, 25), KeyPixel);
}

// The key-coloured pixels of the surface are holes in the window: no control takes the mouse there,
// while a windowed control keeps its whole rectangle. The test reads the surface as composed and
// composes nothing itself.
TEST_F(FormTest, KeyColouredPixelsTakeNoMouse) {
    // Turns key-coloured surface pixels into holes for the mouse.
    form->SetTransparentColor(true, Key);
    TImage* image = AddImage("image", {0, 0, 50, 50});
    TArgbPixels picture(50, 50);
    // Only the left 25 columns are painted opaque green. The right half stays zero, so the form's
    // key fill shows through it and (40,10) becomes a hole.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 25; ++x)
            picture.Row(y)[x] = 0xFF00FF00u;
    image->SetPicture(picture);
    TListView* list = AddList({60, 0, 40, 40});
    Window().ComposedSurface();
    const auto composed = Window().ComposedAreas().size();

    // (10,10) is on the green half of the picture.
    EXPECT_EQ(form->ControlAtPos({10, 10}), image);
    EXPECT_EQ(form->ControlAtPos({40, 10}), nullptr) << "a key-coloured pixel of the picture";
    EXPECT_EQ(form->ControlAtPos({80, 60}), nullptr) << "the form's own key-coloured fill";
    EXPECT_EQ(form->ControlAtPos({70, 10}), list);
    EXPECT_EQ(form->ControlAtPos({100, 10}), nullptr) << "outside the client area";
    // InShape is false just left of the client area.
    EXPECT_FALSE(form->InShape({-1, 10}));
    form->ButtonPressed({40, 10}, mbLeft, ssLeft, false);
    form->ButtonReleased({40, 10}, mbLeft);
    EXPECT_TRUE(events.empty()) << "a press through a hole reaches no control";
    EXPECT_EQ(Window().ComposedAreas().size(), composed) << "the shape is read, never composed";

    // With the key switched off, the same pixel belongs to the picture again.
    form->SetTransparentColor(false, Key);
    EXPECT_EQ(form->ControlAtPos({40, 10}), image);
}

// Replays the steps of FormRoutingCases.h on the form, keeping held as the shift state a system
// would report with each message.
class FormRoutingTest : public FormTest, public testing::WithParamInterface<TRoutingCase> {
protected:
    void Play(const TStep& step) {
        // The global point is the local one shifted by (500, 300), as if the window lay there on
        // screen.
        const TPoint global = step.At + TPoint{500, 300};
        switch (step.Act) {
        case TAct::Move:
            form->PointerMoved(step.At, global, held);
            break;
        case TAct::LeftDown:
            // The button joins held before the press is sent, so the press carries its own button
            // in its shift state.
            held |= ssLeft;
            form->ButtonPressed(step.At, mbLeft, held, false);
            break;
        case TAct::LeftDouble:
            held |= ssLeft;
            // A double press also carries ssDouble and the double flag. The routing cases expect
            // it to report "double" and never to click.
            form->ButtonPressed(step.At, mbLeft, held | ssDouble, true);
            break;
        case TAct::LeftUp:
            // A release clears its bit before telling the form, so later moves report the button
            // as up.
            held &= ~ssLeft;
            form->ButtonReleased(step.At, mbLeft);
            break;
        case TAct::RightDown:
            held |= ssRight;
            form->ButtonPressed(step.At, mbRight, held, false);
            break;
        case TAct::RightUp:
            held &= ~ssRight;
            form->ButtonReleased(step.At, mbRight);
            break;
        case TAct::Leave:
            form->PointerLeft();
            break;
        case TAct::CaptureLost:
            // A lost capture takes every button away, so all of held is cleared.
            held = 0;
            form->PointerCaptureLost();
            break;
        }
    }

    TShiftState held = 0;
};

TEST_P(FormRoutingTest, RoutesThePointer) {
    // Pictures are added in table order, so later ones lie on top; a hidden one is hidden after
    // being placed.
    for (const TPlacedImage& image : GetParam().Images)
        AddImage(image.Name, image.Bounds)->SetVisible(image.Visible);
    for (const TStep& step : GetParam().Steps)
        Play(step);
    // The reports must match the case exactly, order included.
    EXPECT_EQ(events, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormRoutingTest, testing::ValuesIn(FormRoutingCases()), NamedByRoutingCase());

TEST_F(FormTest, MovingOntoAWindowedControlLeavesTheControlBeneath) {
    AddImage("back", {0, 0, 100, 80});
    TListView* list = AddList({50, 0, 50, 80});
    list->OnMouseEnter = [this](TPersistent*) { events.push_back("enter list"); };
    // The pointer enters "back" at (10,11). Entering the list then leaves "back" and makes the
    // list the mouse control, and the move to (20,40) enters "back" again.
    form->PointerMoved({10, 11}, {10, 11}, 0);
    form->PointerEnteredWindowedControl(list);
    EXPECT_EQ(form->MouseControl(), list);
    form->PointerMoved({20, 40}, {20, 40}, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"enter back", "leave back", "enter list", "enter back"}));
}

TEST_F(FormTest, TheCursorIsTheControlsUnderThePointer) {
    TImage* button = AddImage("button", {10, 10, 20, 20});
    button->SetCursor(TCursor::crHandPoint);
    EXPECT_EQ(form->CursorAt({15, 15}), TCursor::crHandPoint);
    EXPECT_EQ(form->CursorAt({50, 50}), TCursor::crDefault);
    // Moving over the button shows its hand cursor in the window. Changing the button's cursor
    // then updates the window with no further move.
    form->PointerMoved({15, 15}, {15, 15}, 0);
    EXPECT_TRUE(Window().HandCursor());
    button->SetCursor(TCursor::crDefault);
    EXPECT_FALSE(Window().HandCursor()) << "a change under a still pointer shows at once";
    button->SetCursor(TCursor::crHandPoint);
    form->PointerLeft();
    EXPECT_FALSE(Window().HandCursor());
}

TEST_F(FormTest, ExceptionsInHandlersGoToTheApplicationAndTheRoutingGoesOn) {
    TImage* image = AddImage("a", {0, 0, 100, 80});
    image->OnMouseEnter = [](TPersistent*) { throw std::runtime_error("enter failed"); };
    const TExpectedErrorBox expected;
    // The throwing enter handler replaces the recording one, so "enter a" never appears. The
    // exception is reported once, and the press and click still reach the picture.
    form->ButtonPressed({10, 10}, mbLeft, ssLeft, false);
    form->ButtonReleased({10, 10}, mbLeft);
    EXPECT_EQ(TFakeApplicationSystem::Current().TakeErrors(), (std::vector<std::string>{"enter failed"}));
    EXPECT_EQ(events, (std::vector<std::string>{"down a 0 at 10,10", "click a"}));
}

// A move begins once the pointer has passed the drag distance with the button held. Where the system
// cannot move the window, the form follows the pointer with it until the button that started the move
// goes up, and the other buttons do nothing meanwhile.
TEST_F(FormTest, FollowsThePointerWhereTheSystemCannotMoveTheWindow) {
    // The press handler starts a window move. It replaces the recording press handler, so no
    // "down" report appears in events.
    TImage* figure = AddImage("figure", {0, 0, 100, 80});
    figure->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    // The window refuses system moves here, so the form has to move the window itself.
    Window().SetSystemMoves(false);
    form->ButtonPressed({10, 20}, mbRight, ssRight, false);
    // A step of (4,4) from the press at (10,20) stays within the drag distance, so the release
    // ends a tap and adds no request.
    form->PointerMoved({14, 24}, {114, 224}, ssRight);
    form->ButtonReleased({14, 24}, mbRight);
    EXPECT_EQ(Window().Requests(), (std::vector<std::string>{"show centred"})) << "a tap within the distance";
    form->ButtonPressed({10, 20}, mbRight, ssRight, false);
    // A step of (2,5) passes the distance. The window is moved so the press point stays under the
    // pointer: global (112,225) less local (10,20) gives 102,205.
    form->PointerMoved({12, 25}, {112, 225}, ssRight);
    // The left press and release during the move reach no handler, so no click is reported.
    form->ButtonPressed({12, 25}, mbLeft, ssLeft | ssRight, false);
    form->ButtonReleased({12, 25}, mbLeft);
    // Still following: global (120,230) less (10,20) gives 110,210.
    form->PointerMoved({12, 25}, {120, 230}, ssRight);
    form->ButtonReleased({12, 25}, mbRight);
    // The right button that began the move is up, so this move adds no request.
    form->PointerMoved({40, 40}, {140, 240}, 0);
    EXPECT_EQ(Window().Requests(),
              (std::vector<std::string>{"show centred", "move 102,205", "system move 1", "move 110,210"}));
    EXPECT_EQ(events, (std::vector<std::string>{"enter figure"}));
}

// However a button's release goes astray (a menu or a box takes the pointer, the window stops being
// active, the release happens where the window never hears of it), what that button began ends: no
// move waits for the drag distance, the window follows no pointer, and the next press works at once.
struct TLostReleaseCase {
    std::string Name;
    // With system moves the press only arms a move; without them the form follows the pointer once
    // it passes the distance.
    bool SystemMoves;
    // Takes the button away after the move has begun (or been armed).
    void (*Lose)(TForm& form);
};

void PrintTo(const TLostReleaseCase& lost, std::ostream* out) {
    *out << lost.Name;
}

class FormLostReleaseTest : public FormTest, public testing::WithParamInterface<TLostReleaseCase> {};

TEST_P(FormLostReleaseTest, NothingTheButtonBeganOutlivesIt) {
    const TLostReleaseCase& lost = GetParam();
    TImage* figure = AddImage("figure", {0, 0, 60, 80});
    AddImage("button", {60, 0, 40, 80});
    figure->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    Window().SetSystemMoves(lost.SystemMoves);
    // The press on "figure" starts a move through its press handler.
    form->ButtonPressed({10, 20}, mbRight, ssRight, false);
    if (!lost.SystemMoves)
        form->PointerMoved({30, 20}, {130, 220}, ssRight); // past the distance: the window follows
    // The requests made before the button is lost, to compare with afterwards.
    const std::vector<std::string> before = Window().Requests();
    lost.Lose(*form);
    // A move with no button held and far from the press; if the move had lived on, it would add a
    // request.
    form->PointerMoved({40, 40}, {160, 260}, 0);
    EXPECT_EQ(Window().Requests(), before) << "the window moved after the button was gone";

    events.clear();
    // (70,10) lies on "button" (60 to 100), which reports it as 10,10 in its own coordinates. The
    // pointer was last routed to "figure", so "figure" is left first.
    form->ButtonPressed({70, 10}, mbLeft, ssLeft, false);
    form->ButtonReleased({70, 10}, mbLeft);
    EXPECT_EQ(events, (std::vector<std::string>{"leave figure", "enter button", "down button 0 at 10,10",
                                                "click button"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormLostReleaseTest,
    testing::Values(TLostReleaseCase{"AnArmedMoveAndALostCapture", true,
                                     [](TForm& form) { form.PointerCaptureLost(); }},
                    TLostReleaseCase{"AnArmedMoveAndADeactivation", true,
                                     [](TForm& form) {
                                         // Activation comes first because ActivationChanged
                                         // reports only changes, so the false that follows is a
                                         // real deactivation.
                                         form.ActivationChanged(true);
                                         form.ActivationChanged(false);
                                     }},
                    TLostReleaseCase{"AnArmedMoveAndAReleaseElsewhere", true, [](TForm&) {}},
                    TLostReleaseCase{"AFollowedPointerAndALostCapture", false,
                                     [](TForm& form) { form.PointerCaptureLost(); }},
                    TLostReleaseCase{"AFollowedPointerAndADeactivation", false,
                                     [](TForm& form) {
                                         form.ActivationChanged(true);
                                         form.ActivationChanged(false);
                                     }},
                    TLostReleaseCase{"AFollowedPointerAndAReleaseElsewhere", false, [](TForm&) {}}),
    [](const testing::TestParamInfo<TLostReleaseCase>& info) { return info.param.Name; });

// A press of another button arrives while the lost one is still thought held: the press tells the
// form which buttons are down, and it is served.
TEST_F(FormTest, APressAfterALostReleaseIsServedAtOnce) {
    TImage* figure = AddImage("figure", {0, 0, 60, 80});
    AddImage("button", {60, 0, 40, 80});
    figure->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    Window().SetSystemMoves(false);
    form->ButtonPressed({10, 20}, mbRight, ssRight, false);
    form->PointerMoved({30, 20}, {130, 220}, ssRight);
    events.clear();
    // The left press arrives with ssLeft alone, telling the form the right button is no longer
    // down. The move ends, and the press is routed to "button" at once.
    form->ButtonPressed({70, 10}, mbLeft, ssLeft, false);
    form->ButtonReleased({70, 10}, mbLeft);
    EXPECT_EQ(events, (std::vector<std::string>{"leave figure", "enter button", "down button 0 at 10,10",
                                                "click button"}));
}

TEST_F(FormTest, ClosingTheMainFormEndsTheApplication) {
    TForm* main = nullptr;
    // This form is created through Application, and closing it is expected to quit; the fixture's
    // own form is not.
    Application->CreateForm(main);
    // Quits are compared with the count before the close, not with zero.
    const int quits = TFakeApplicationSystem::Current().Quits();
    main->Close();
    EXPECT_EQ(TFakeApplicationSystem::Current().Quits(), quits + 1);
    form->Close();
    EXPECT_EQ(TFakeApplicationSystem::Current().Quits(), quits + 1) << "another form's close ends nothing";
    delete main;
}

TEST_F(FormTest, ASettingsChangeRaisesOnLocaleChangeOnce) {
    int changes = 0;
    form->OnLocaleChange = [&](TPersistent*) { ++changes; };
    // One settings change must raise OnLocaleChange exactly once.
    form->SettingsChanged();
    EXPECT_EQ(changes, 1);
}

// The keys: the form's own handler sees every key first; what it leaves goes to the control with the
// focus, and what neither takes goes back to the system's control.
struct TKeyCase {
    std::string Name;
    bool FormTakes;
    bool ListFocused;
    bool ListTakes;
    std::vector<std::string> Expected;
    bool Handled;
};

void PrintTo(const TKeyCase& keyCase, std::ostream* out) {
    *out << keyCase.Name;
}

class FormKeyTest : public FormTest, public testing::WithParamInterface<TKeyCase> {};

TEST_P(FormKeyTest, TheFormSeesTheKeyBeforeTheFocusedControl) {
    const TKeyCase& c = GetParam();
    TListView* list = AddList({0, 0, 50, 50});
    // The form's handler records the key code and whether it repeats, then takes the key as the
    // case says.
    form->OnKeyDown = [&](TPersistent*, TKeyPress& key) {
        events.push_back("form " + std::to_string(key.Key) + (key.Repeat ? " repeated" : ""));
        key.Handled = c.FormTakes;
    };
    list->OnKeyDown = [&](TPersistent*, TKeyPress& key) {
        events.push_back("list " + std::to_string(key.Key));
        key.Handled = c.ListTakes;
    };
    // Without this the list has no focus and is never offered the key.
    if (c.ListFocused)
        FakeListOf(*list).UserFocuses();
    TKeyPress key;
    // kcSpace appears as 32 in the expected reports.
    key.Key = kcSpace;
    key.Text = " ";
    // KeyPressed reports whether either handler took the key; false hands it back to the system's
    // control.
    EXPECT_EQ(form->KeyPressed(key), c.Handled);
    EXPECT_EQ(events, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormKeyTest,
    testing::Values(
        TKeyCase{"TheFormTakesIt", true, true, true, {"form 32"}, true},
        TKeyCase{"TheFocusedListTakesWhatTheFormLeaves", false, true, true, {"form 32", "list 32"}, true},
        TKeyCase{"NeitherTakesIt", false, true, false, {"form 32", "list 32"}, false},
        TKeyCase{"WithoutAFocusedControlOnlyTheFormSeesIt", false, false, true, {"form 32"}, false}),
    [](const testing::TestParamInfo<TKeyCase>& info) { return info.param.Name; });

TEST_F(FormTest, KeysTheFormLeavesReachTheList) {
    TListView* list = AddList({0, 0, 50, 50});
    for (int i = 0; i < 3; ++i)
        list->Items().Add()->SetCaption(std::to_string(i + 1));
    // The form takes only Space, so Down and End go on to the list.
    form->OnKeyDown = [](TPersistent*, TKeyPress& key) { key.Handled = key.Key == kcSpace; };
    TFakeListViewNative& native = FakeListOf(*list);
    native.UserFocuses();
    EXPECT_EQ(form->ActiveControl(), list);
    // Down then End move the selection to the last item, "3". The End key, left by both handlers,
    // then goes back to the native list as its last "key" request.
    native.UserKey(kcDown);
    native.UserKey(kcSpace);
    native.UserKey(kcEnd);
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Caption(), "3");
    EXPECT_EQ(native.Requests().back(), "key " + std::to_string(kcEnd));
    // Deleting the focused list must clear ActiveControl.
    delete list;
    EXPECT_EQ(form->ActiveControl(), nullptr) << "a control that goes loses the focus";
}

TEST_F(FormTest, AnExceptionInAKeyHandlerGoesToTheApplication) {
    form->OnKeyDown = [](TPersistent*, TKeyPress&) { throw std::runtime_error("key failed"); };
    const TExpectedErrorBox expected;
    TKeyPress key;
    key.Key = TKeyCode('R');
    // A throwing key handler counts as not handled, and its message goes to the application's
    // error list.
    EXPECT_FALSE(form->KeyPressed(key));
    EXPECT_EQ(TFakeApplicationSystem::Current().TakeErrors(), (std::vector<std::string>{"key failed"}));
}

TEST_F(FormTest, ActivationIsToldOncePerChange) {
    form->OnActivate = [this](TPersistent*) { events.push_back("activate"); };
    form->OnDeactivate = [this](TPersistent*) { events.push_back("deactivate"); };
    form->ActivationChanged(true);
    // A second activation with no change raises nothing.
    form->ActivationChanged(true);
    EXPECT_TRUE(form->Active());
    form->ActivationChanged(false);
    // Only the two changes are reported.
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate"}));
}

} // namespace

namespace {

// While the window is active, the list has the focus: from the first activation on, and again
// whenever the window itself gets the focus (after a dialog or a message box).
TEST_F(FormTest, WhileActiveTheFocusIsWithTheListNotTheWindow) {
    AddImage("picture", {0, 0, 10, 10});
    TListView* list = AddList({50, 0, 50, 80});
    TFakeListViewNative& native = FakeListOf(*list);
    // While the window is inactive, its getting the focus moves nothing to the list.
    form->FocusChanged(nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr) << "an inactive window keeps the focus it gets";
    // The first activation passes the focus to the list.
    form->ActivationChanged(true);
    EXPECT_EQ(form->ActiveControl(), list);
    form->ActivationChanged(false);
    form->FocusChanged(nullptr);
    form->ActivationChanged(true);
    form->FocusChanged(nullptr);
    EXPECT_EQ(form->ActiveControl(), list);
    // Three focus requests: the first activation, the reactivation, and the window's own focus
    // while active. The focus change while inactive adds none.
    EXPECT_EQ(std::count(native.Requests().begin(), native.Requests().end(), "focus"), 3);
    // A hidden list is not given the focus, so ActiveControl stays null.
    list->SetVisible(false);
    form->FocusChanged(nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr) << "a hidden list takes no focus";
}

} // namespace
