#include "platform/ui/Form.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/FormWindow.h"
#include "tests/platform/ui/FormRoutingCases.h"
#include "tests/platform/ui/win32/FormPointer.h"
#include "tests/support/RecordingControls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColor Key = RGBColor(221, 48, 134);

// A surface pixel as Row() gives it without its undefined top byte: 0xRRGGBB.
constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
}

TArgbPixels Filled(int width, int height, std::uint32_t premultiplied) {
    TArgbPixels pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.Row(y)[x] = premultiplied;
    return pixels;
}

class Win32FormTest : public testing::Test {
protected:
    void SetUp() override { MakeForm(false); }

    void MakeForm(bool keyed) {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(100, 80);
        form->SetColor(Key);
        if (keyed)
            form->SetTransparentColor(true, Key);
        form->Show();
        ASSERT_TRUE(form->Showing());
    }

    TImage* AddImage(const std::string& name, const TRect& bounds) {
        return AddRecordingImage(*form, name, bounds, events);
    }

    TPoint Origin() const { return {form->Left(), form->Top()}; }

    std::uint32_t Pixel(int x, int y) const {
        return Win32WindowOf(*form).ComposedSurface().Row(y)[x] & 0x00FFFFFFu;
    }

    std::unique_ptr<TForm> form;
    std::vector<std::string> events;
};

// The form's rules of composition are checked over the recording backend; here the Windows canvas
// places each picture at its control, blends it and clips it to the control's rectangle.
TEST_F(Win32FormTest, TheCanvasPlacesBlendsAndClipsEachPicture) {
    TImage* below = AddImage("below", {10, 10, 40, 40});
    below->SetPicture(Filled(40, 40, 0xFF0000FFu));
    TImage* above = AddImage("above", {30, 30, 20, 20});
    above->SetCenter(true);
    // Red at half alpha, premultiplied, larger than its control, with one opaque black pixel.
    TArgbPixels red = Filled(24, 24, 0x80800000u);
    red.Row(2)[2] = 0xFF000000u;
    above->SetPicture(red);
    EXPECT_EQ(Pixel(5, 5), Rgb(221, 48, 134));
    EXPECT_EQ(Pixel(20, 20), Rgb(0, 0, 255));
    EXPECT_EQ(Pixel(30, 30), Rgb(0, 0, 0)) << "picture pixel (2, 2) at the control's corner";
    EXPECT_EQ(Pixel(40, 40), Rgb(128, 0, 127)) << "blended over the blue picture";
    EXPECT_EQ(Pixel(29, 35), Rgb(0, 0, 255)) << "nothing left of the control";
    EXPECT_EQ(Pixel(50, 35), Rgb(221, 48, 134)) << "nothing right of the control";
}

TEST_F(Win32FormTest, ALabelDrawsItsTextWithinItsRectangleOnly) {
    const TRect bounds{20, 20, 30, 18};
    auto* label = new TLabel(form.get());
    label->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    label->SetTransparent(true);
    TFont font;
    font.Height = 20;
    font.Color = clBlack;
    label->SetFont(font);
    // Wider than the label, and reaching below it with its baseline and descenders.
    label->SetCaption("gWgWgWgW");
    label->SetParent(form.get());

    int inked = 0;
    int outside = 0;
    for (int y = 0; y < form->ClientHeight(); ++y)
        for (int x = 0; x < form->ClientWidth(); ++x) {
            const bool drawn = Pixel(x, y) != Rgb(221, 48, 134);
            if (bounds.Contains({x, y}))
                inked += drawn ? 1 : 0;
            else
                outside += drawn ? 1 : 0;
        }
    EXPECT_GT(inked, 0) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "a text larger than its label is cut at the label's edges";

    label->SetVisible(false);
    for (int y = bounds.Top; y < bounds.Bottom(); ++y)
        for (int x = bounds.Left; x < bounds.Right(); ++x)
            ASSERT_EQ(Pixel(x, y), Rgb(221, 48, 134)) << "a hidden label leaves no ink at " << x << "," << y;
}

// With a colour key, the key-coloured pixels are holes in the window: no control takes the mouse
// there, while a windowed control keeps its whole rectangle.
TEST_F(Win32FormTest, KeyColouredPixelsTakeNoMouse) {
    MakeForm(true);
    TImage* image = AddImage("image", {0, 0, 50, 50});
    TArgbPixels picture(50, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 25; ++x)
            picture.Row(y)[x] = 0xFF00FF00u;
    image->SetPicture(picture);
    auto* list = new TListView(form.get());
    list->SetBounds(60, 0, 40, 40);
    list->SetParent(form.get());
    // The mouse finds what the window shows: the picture is there once the window has painted it.
    UpdateWindow(Win32WindowOf(*form).Handle());

    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(Win32WindowOf(*form).Handle(), &key, &alpha, &flags));
    EXPECT_EQ(key, static_cast<COLORREF>(Key));
    EXPECT_TRUE(flags & LWA_COLORKEY);

    EXPECT_EQ(form->ControlAtPos({10, 10}), image);
    EXPECT_EQ(form->ControlAtPos({40, 10}), nullptr) << "a key-coloured pixel of the picture";
    EXPECT_EQ(form->ControlAtPos({80, 60}), nullptr) << "the form's own key-coloured fill";
    EXPECT_EQ(form->ControlAtPos({70, 10}), list);

    TFormPointer(*form).LeftClick({40, 10});
    EXPECT_TRUE(events.empty()) << "a press through a hole reaches no control";

    form->SetTransparentColor(false, Key);
    EXPECT_EQ(form->ControlAtPos({40, 10}), image);
}

// A press on a control that asks for a window move moves nothing until the pointer has travelled past
// the system's drag distance with the button held. The right and the middle button, which the system's
// move loop does not serve, then move the window by following the pointer, keeping the point pressed
// under it, until their release.
TEST_F(Win32FormTest, ADragMovesTheWindowOnlyPastTheDragDistance) {
    TImage* back = AddImage("back", {0, 0, 100, 80});
    back->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    const TFormPointer pointer(*form);
    const TPoint distance = form->Window().DragDistance();
    ASSERT_GT(distance.X, 0);
    ASSERT_GT(distance.Y, 0);
    const TPoint before = Origin();
    const TPoint press{40, 30};
    for (const auto& [down, up] :
         {std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}, std::pair{WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
        // A tap, and a press that travels as far as the distance and no farther: no move.
        pointer.Press(down, press);
        pointer.Release(up, press);
        pointer.Press(down, press);
        pointer.Move(press + distance);
        pointer.Release(up, press + distance);
        pointer.Move({70, 60});
        EXPECT_EQ(Origin(), before);
        pointer.Move(press);
    }
    // Past the distance: the window catches up with the pointer and follows it until the release.
    pointer.Press(WM_RBUTTONDOWN, press);
    pointer.Move(press + TPoint{distance.X + 1, 0});
    EXPECT_EQ(Origin(), (before + TPoint{distance.X + 1, 0}));
    pointer.Move(press + TPoint{-(distance.X + 1), 0} + TPoint{30, 20});
    EXPECT_EQ(Origin(), (before + TPoint{30, 20}));
    pointer.Release(WM_RBUTTONUP, press);
    pointer.Move({70, 60});
    EXPECT_EQ(Origin(), (before + TPoint{30, 20}));
}

// A menu or a box that takes the mouse while the window follows the pointer ends the move: the window
// stays where it is when the pointer comes back with no button held, and the next click is served.
TEST_F(Win32FormTest, ALostCaptureEndsTheMoveAndTheNextClickIsServed) {
    TImage* back = AddImage("back", {0, 0, 100, 80});
    AddImage("front", {80, 60, 20, 20});
    back->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) {
        form->BeginWindowMove();
    };
    const TFormPointer pointer(*form);
    const TPoint distance = form->Window().DragDistance();
    const TPoint press{40, 30};
    pointer.Press(WM_RBUTTONDOWN, press);
    pointer.Move(press + TPoint{distance.X + 1, 0});
    const TPoint moved = Origin();
    pointer.LoseCapture();
    pointer.Move({10, 10});
    EXPECT_EQ(Origin(), moved);
    events.clear();
    pointer.LeftClick({85, 65});
    EXPECT_EQ(events,
              (std::vector<std::string>{"leave back", "enter front", "down front 0 at 5,5", "click front"}));
}

class Win32FormRoutingTest : public Win32FormTest, public testing::WithParamInterface<TRoutingCase> {};

TEST_P(Win32FormRoutingTest, RoutesTheWindowsMouseMessages) {
    for (const TPlacedImage& image : GetParam().Images)
        AddImage(image.Name, image.Bounds)->SetVisible(image.Visible);
    const TFormPointer pointer(*form);
    for (const TStep& step : GetParam().Steps) {
        switch (step.Act) {
        case TAct::Move:
            pointer.Move(step.At);
            break;
        case TAct::LeftDown:
            pointer.Press(WM_LBUTTONDOWN, step.At);
            break;
        case TAct::LeftUp:
            pointer.Release(WM_LBUTTONUP, step.At);
            break;
        case TAct::LeftDouble:
            pointer.Press(WM_LBUTTONDBLCLK, step.At);
            break;
        case TAct::RightDown:
            pointer.Press(WM_RBUTTONDOWN, step.At);
            break;
        case TAct::RightUp:
            pointer.Release(WM_RBUTTONUP, step.At);
            break;
        case TAct::Leave:
            pointer.Leave();
            break;
        case TAct::CaptureLost:
            pointer.LoseCapture();
            break;
        }
    }
    EXPECT_EQ(events, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32FormRoutingTest, testing::ValuesIn(FormRoutingCases()),
                         NamedByRoutingCase());

} // namespace
