/*
 * Tests the layered popup window through TRecordingForm, which implements the window's event
 * interface, logs each call in public fields and throws from every call when Failing is set.
 * TShownWindow builds a window at a scale factor, keys out the key colour, shows it centred,
 * paints it and drains the queue, so each test starts with nothing pending. Tests then post or
 * send raw messages and compare what the form recorded, with client pixels divided by the scale to
 * give layout pixels. Posted messages reach the form only once Pump dispatches them, while sent
 * ones are handled by the time SendMessageW returns.
 */
#include "platform/ui/win32/LayeredWindow.h"

#include "platform/core/Exception.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/FormWindowEvents.h"
#include "platform/ui/win32/DibSurface.h"
#include "platform/ui/win32/NotifyTarget.h"
#include "tests/platform/ui/win32/MessageBoxWatcher.h"

#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The colour key. Pictures filled with it leave the window see-through wherever they are drawn.
constexpr TColor Key = RGBColor(255, 0, 255);

// One ButtonPressed call as the form received it. SecondOfDouble is set only for the press that a
// double-click message brings.
struct TPress {
    TPoint Position;
    TMouseButton Button;
    TShiftState Shift;
    bool SecondOfDouble;
};

struct TRelease {
    TPoint Position;
    TMouseButton Button;
};

// Records what the window tells it and composes Picture; with Failing set, every call throws instead.
class TRecordingForm : public TFormWindowEvents {
public:
    // Logs the area each paint asks for, then draws Picture at the client origin. ComposedAreas is
    // what the painting test compares.
    void Compose(TControlCanvas& canvas, const TRect& area) override {
        FailIfAsked();
        ComposedAreas.push_back(area);
        canvas.SetPlacement({0, 0}, area);
        canvas.DrawPicture(Picture, {0, 0});
    }
    // Answers false only inside Hole. Each query is logged so the hit-test test can check which
    // layout points the window asked about.
    bool InShape(TPoint position) const override {
        FailIfAsked();
        ShapeQueries.push_back(position);
        return !Hole.Contains(position);
    }
    // Hand picks between the two cursors that the cursor test tells apart.
    TCursor CursorAt(TPoint position) const override {
        FailIfAsked();
        CursorQueries.push_back(position);
        return Hand ? TCursor::crHandPoint : TCursor::crDefault;
    }
    // The three vectors grow together, so GlobalMoves[i] and HeldOnMoves[i] belong to Moves[i].
    // The mouse test relies on this to find the global position of one chosen move.
    void PointerMoved(TPoint position, TPoint globalPosition, TShiftState held) override {
        FailIfAsked();
        Moves.push_back(position);
        GlobalMoves.push_back(globalPosition);
        HeldOnMoves.push_back(held);
    }
    void PointerLeft() override {
        FailIfAsked();
        ++Leaves;
    }
    void PointerEnteredWindowedControl(TControl*) override { FailIfAsked(); }
    void ButtonPressed(TPoint position, TMouseButton button, TShiftState shift,
                       bool secondOfDouble) override {
        FailIfAsked();
        Presses.push_back({position, button, shift, secondOfDouble});
    }
    void ButtonReleased(TPoint position, TMouseButton button) override {
        FailIfAsked();
        Releases.push_back({position, button});
    }
    void PointerCaptureLost() override {
        FailIfAsked();
        ++CaptureLosses;
    }
    // Logs code, repeat flag and text as one string. It returns true, meaning the key is taken,
    // only for TakenKey.
    bool KeyPressed(const TKeyPress& key) override {
        FailIfAsked();
        Keys.push_back("down " + std::to_string(key.Key) + (key.Repeat ? " repeated" : "") + " '" + key.Text +
                       "'");
        return key.Key == TakenKey;
    }
    bool KeyReleased(const TKeyPress& key) override {
        FailIfAsked();
        Keys.push_back("up " + std::to_string(key.Key));
        return key.Key == TakenKey;
    }
    // A null control is logged as "window": the window itself holds the focus, not a child.
    void FocusChanged(TControl* focused) override {
        FailIfAsked();
        Focus.push_back(focused == nullptr ? "window" : "control");
    }
    void ActivationChanged(bool active) override {
        FailIfAsked();
        Focus.push_back(active ? "active" : "inactive");
    }
    void CloseRequested() override {
        FailIfAsked();
        ++CloseRequests;
    }
    void SettingsChanged() override {
        FailIfAsked();
        ++SettingsChanges;
    }

    // What the form draws: the whole client area in the key colour unless a test paints it.
    TArgbPixels Picture;
    bool Failing = false;
    bool Hand = false;
    TKeyCode TakenKey = kcNone;
    std::vector<TRect> ComposedAreas;
    std::vector<TPoint> Moves;
    std::vector<TPoint> GlobalMoves;
    std::vector<TShiftState> HeldOnMoves;
    int Leaves = 0;
    int CaptureLosses = 0;
    std::vector<TPress> Presses;
    std::vector<TRelease> Releases;
    std::vector<std::string> Keys;
    std::vector<std::string> Focus;
    // Mutable because the const queries CursorAt and InShape log into them.
    mutable std::vector<TPoint> CursorQueries;
    // Where the window is not there, as its colour key leaves it.
    TRect Hole;
    mutable std::vector<TPoint> ShapeQueries;
    int CloseRequests = 0;
    int SettingsChanges = 0;

private:
    // Called first in every override, so a failing form records nothing. The thrown message is
    // what the failure tests look for in the reporter and in the error box.
    void FailIfAsked() const {
        if (Failing)
            throw Exception("Zepsuty odbiorca");
    }
};

// An opaque picture in one colour.
TArgbPixels Filled(int width, int height, TColor color) {
    // Builds each pixel as 0xAARRGGBB with alpha 0xFF. At full alpha the premultiplied and plain
    // values match, so the key (255, 0, 255) gives 0xFFFF00FF.
    TArgbPixels pixels(width, height);
    const std::uint32_t pixel = 0xFF000000u | std::uint32_t(RedOf(color)) << 16 |
                                std::uint32_t(GreenOf(color)) << 8 | std::uint32_t(BlueOf(color));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.Row(y)[x] = pixel;
    return pixels;
}

// Dispatches everything queued for this thread without waiting. Posted messages, and any paint or
// pointer messages the system queued, are handled before the test looks.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Packs client coordinates the way mouse messages carry them, each as a signed 16-bit word. For
// example, -1 is stored as 0xFFFF and comes back as -1 when the window reads it as signed.
LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

// A window with its layout of width x height, shown, and nothing left in the queue.
struct TShownWindow {
    // Form is declared before Window, so it is built first as Window(Form, scale) needs. The
    // picture fills width x height with the key, so the whole window is keyed out until a test
    // paints it. UpdateWindow paints at once, and Pump drains what showing left queued.
    TShownWindow(int scale, int width = 60, int height = 40) : Window(Form, scale) {
        Form.Picture = Filled(width, height, Key);
        Window.SetFailureReporter([this](const std::string& message) { Failures.push_back(message); });
        Window.SetColorKey(true, Key);
        Window.SetClientSize(width, height);
        Window.ShowCentred();
        UpdateWindow(Window.Handle());
        Pump();
    }

    TRecordingForm Form;
    TLayeredWindow Window;
    std::vector<std::string> Failures;
};

// True when wanted is a subsequence of seen, so other points may come between. For seen {a, x, b}
// and wanted {a, b}, next reaches the end; for seen {b, a} only a matches, so the result is false.
bool AppearInOrder(const std::vector<TPoint>& seen, const std::vector<TPoint>& wanted) {
    auto next = wanted.begin();
    for (const TPoint& point : seen)
        if (next != wanted.end() && point == *next)
            ++next;
    return next == wanted.end();
}

// Returns 1234, which the notify test tells apart from the 0 the window gives when no target is
// attached.
class TCountingTarget : public TNotifyTarget {
public:
    LRESULT Notify(const NMHDR& header) override {
        Codes.push_back(header.code);
        return 1234;
    }
    std::vector<UINT> Codes;
};

} // namespace

TEST(LayeredWindow, IsAPopupWithTheColourKeyAndDoubleClicks) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(shown.Window.Visible());
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    // CS_DBLCLKS on the window class is what makes Windows deliver WM_LBUTTONDBLCLK at all.
    EXPECT_TRUE(GetClassLongPtrW(window, GCL_STYLE) & CS_DBLCLKS);

    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
    EXPECT_EQ(key, static_cast<COLORREF>(Key));
    EXPECT_TRUE(flags & LWA_COLORKEY);

    // Turning the key off drops WS_EX_LAYERED altogether rather than leaving a layered window with
    // no key.
    shown.Window.SetColorKey(false, Key);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST(LayeredWindow, SizeAndPositionAreLayoutPixelsTimesTheFactor) {
    for (int scale : {1, 2}) {
        TShownWindow shown(scale, 50, 30);
        const HWND window = shown.Window.Handle();
        RECT client{};
        GetClientRect(window, &client);
        // The client area is the layout size times the factor, e.g. 50 x 30 at scale 2 gives 100 x
        // 60.
        EXPECT_EQ(client.right, 50 * scale) << scale;
        EXPECT_EQ(client.bottom, 30 * scale) << scale;

        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
        RECT bounds{};
        GetWindowRect(window, &bounds);
        // Centred in the primary monitor's work area. The left and right margins may differ by one
        // pixel when the leftover space is odd.
        EXPECT_LE(std::abs((bounds.left - monitor.rcWork.left) - (monitor.rcWork.right - bounds.right)), 1)
            << scale;
        EXPECT_LE(std::abs((bounds.top - monitor.rcWork.top) - (monitor.rcWork.bottom - bounds.bottom)), 1)
            << scale;

        // MoveTo takes layout pixels: (10, 20) at scale 2 puts the window at screen (20, 40), and
        // Position divides that back.
        shown.Window.MoveTo({10, 20});
        GetWindowRect(window, &bounds);
        EXPECT_EQ(bounds.left, 10 * scale);
        EXPECT_EQ(bounds.top, 20 * scale);
        EXPECT_EQ(shown.Window.Position(), (TPoint{10, 20}));
    }
}

TEST(LayeredWindow, MouseMessagesReachTheFormInLayoutPixels) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TShownWindow shown(scale);
        const HWND window = shown.Window.Handle();
        // Posted, so none of these reach the form until Pump runs.
        PostMessageW(window, WM_MOUSEMOVE, 0, At(9, 13));
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(41, 21));
        PostMessageW(window, WM_LBUTTONUP, 0, At(43, 23));
        // Shift and Control travel in this press's wParam. The expected shift state adds them to
        // the right-button flag.
        PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, At(2, 3));
        PostMessageW(window, WM_RBUTTONUP, MK_SHIFT, At(2, 3));
        PostMessageW(window, WM_MBUTTONDOWN, MK_MBUTTON, At(5, 5));
        PostMessageW(window, WM_MBUTTONUP, 0, At(5, 5));
        PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(7, 8));
        // A captured mouse reports positions left of and above the window as negative.
        PostMessageW(window, WM_MOUSEMOVE, 0, At(-1, -3));
        Pump();

        // Converts client pixels to layout pixels, rounding toward minus infinity so negative
        // positions stay left of or above the window. At scale 2, 9 gives 4 and -1 gives -((1 + 1)
        // / 2) = -1, where plain division would give 0.
        const auto layout = [scale](int x, int y) {
            return TPoint{x >= 0 ? x / scale : -((-x + scale - 1) / scale),
                          y >= 0 ? y / scale : -((-y + scale - 1) / scale)};
        };
        // The real pointer, where it rests over the window, adds moves of its own.
        EXPECT_TRUE(AppearInOrder(shown.Form.Moves, {layout(9, 13), layout(-1, -3)}));
        // The first move at that point marks the index at which to read its global position.
        const auto move = std::find(shown.Form.Moves.begin(), shown.Form.Moves.end(), layout(9, 13));
        EXPECT_EQ(shown.Form.GlobalMoves[static_cast<std::size_t>(move - shown.Form.Moves.begin())],
                  shown.Window.Position() + layout(9, 13))
            << "the global position is the window's plus the client's";

        // Four presses, the double click included, arrive in the order they were posted.
        ASSERT_EQ(shown.Form.Presses.size(), 4u);
        struct Expected {
            TPoint position;
            TMouseButton button;
            TShiftState shift;
            bool secondOfDouble;
        };
        const Expected presses[] = {
            {layout(41, 21), mbLeft, ssLeft, false},
            {layout(2, 3), mbRight, ssRight | ssShift | ssCtrl, false},
            {layout(5, 5), mbMiddle, ssMiddle, false},
            {layout(7, 8), mbLeft, ssLeft | ssDouble, true},
        };
        for (std::size_t i = 0; i < std::size(presses); ++i) {
            const TPress& press = shown.Form.Presses[i];
            EXPECT_EQ(press.Position, presses[i].position) << i;
            EXPECT_EQ(press.Button, presses[i].button) << i;
            EXPECT_EQ(press.Shift, presses[i].shift) << i;
            EXPECT_EQ(press.SecondOfDouble, presses[i].secondOfDouble) << i;
        }
        // A release reaches the form with only a position and a button, so only those are checked.
        ASSERT_EQ(shown.Form.Releases.size(), 3u);
        EXPECT_EQ(shown.Form.Releases[0].Position, layout(43, 23));
        EXPECT_EQ(shown.Form.Releases[0].Button, mbLeft);
        EXPECT_EQ(shown.Form.Releases[1].Button, mbRight);
        EXPECT_EQ(shown.Form.Releases[2].Button, mbMiddle);
        // None of these messages may make the form fail.
        EXPECT_TRUE(shown.Failures.empty());
    }
}

TEST(LayeredWindow, APressCapturesTheMouseUntilTheLastButtonGoesUp) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    EXPECT_EQ(GetCapture(), window);
    // A second button keeps the capture. Releasing the left button while the right is held leaves
    // it, and only the last release frees it.
    SendMessageW(window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(1, 1));
    SendMessageW(window, WM_LBUTTONUP, MK_RBUTTON, At(1, 1));
    EXPECT_EQ(GetCapture(), window);
    SendMessageW(window, WM_RBUTTONUP, 0, At(1, 1));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A release that another window takes (a menu, a box) must not leave the form waiting for it: the form
// hears of the lost capture, and of the buttons that a move finds held. Its own release of the capture
// after the last button is no loss.
TEST(LayeredWindow, TheFormHearsOfALostCaptureAndOfTheButtonsHeldOnAMove) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    // A full click first: the window letting go of its own capture must not count as a loss.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    SendMessageW(window, WM_LBUTTONUP, 0, At(1, 1));
    EXPECT_EQ(shown.Form.CaptureLosses, 0) << "the window's own release of the capture";

    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    // wParam also has MK_SHIFT, yet the held state recorded for this move must be the left button
    // alone.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At(2, 1));
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // Taking the capture sends WM_CAPTURECHANGED to the form's window before SetCapture returns,
    // so the count is checked right after.
    SetCapture(other);
    EXPECT_EQ(shown.Form.CaptureLosses, 1);
    ReleaseCapture();
    DestroyWindow(other);
    // Sent with wParam 0 after the loss, this move must report no buttons held.
    SendMessageW(window, WM_MOUSEMOVE, 0, At(3, 1));
    ASSERT_GE(shown.Form.HeldOnMoves.size(), 2u);
    EXPECT_EQ(shown.Form.HeldOnMoves[shown.Form.HeldOnMoves.size() - 2], ssLeft) << "buttons only, no keys";
    EXPECT_EQ(shown.Form.HeldOnMoves.back(), 0u);
    EXPECT_TRUE(shown.Failures.empty());
}

TEST(LayeredWindow, PaintingHasTheFormComposeTheDirtyPartInLayoutPixels) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TShownWindow shown(scale, 60, 40);
        // Showing has already painted the whole client area once, 60 x 40 in layout pixels at
        // either scale.
        ASSERT_FALSE(shown.Form.ComposedAreas.empty());
        EXPECT_EQ(shown.Form.ComposedAreas.back(), (TRect{0, 0, 60, 40}));

        shown.Form.ComposedAreas.clear();
        // Invalidate takes layout pixels. At scale 2 the dirty pixels span 6,8 to 16,20, and the
        // form must still be asked for {3, 4, 5, 6}, not the scaled rectangle.
        shown.Window.Invalidate({3, 4, 5, 6});
        UpdateWindow(shown.Window.Handle());
        ASSERT_EQ(shown.Form.ComposedAreas.size(), 1u);
        EXPECT_EQ(shown.Form.ComposedAreas[0], (TRect{3, 4, 5, 6}));
    }
}

TEST(LayeredWindow, ScalingRepeatsPixelsSoTheKeyStaysExact) {
    TShownWindow shown(2, 8, 6);
    // A checkerboard of the key and a colour next to it: any smoothing would mix them.
    const TColor beside = RGBColor(254, 0, 254);
    // Taking the values from Filled keeps them in the same pixel form the picture uses.
    const std::uint32_t keyPixel = Filled(1, 1, Key).Pixel(0, 0);
    const std::uint32_t besidePixel = Filled(1, 1, beside).Pixel(0, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            shown.Form.Picture.Row(y)[x] = (x + y) % 2 == 0 ? keyPixel : besidePixel;
    shown.Window.Invalidate({0, 0, 8, 6});
    UpdateWindow(shown.Window.Handle());

    const HDC dc = GetDC(shown.Window.Handle());
    ASSERT_NE(dc, nullptr);
    // Each layout pixel becomes a 2 x 2 block, so screen pixel (x, y) must equal layout pixel (x /
    // 2, y / 2) exactly. For example, (3, 1) comes from (1, 0), a beside pixel.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), static_cast<COLORREF>((x / 2 + y / 2) % 2 == 0 ? Key : beside))
                << x << ',' << y;
    ReleaseDC(shown.Window.Handle(), dc);
}

TEST(LayeredWindow, ThePointerPassesThroughWhereTheFormHasNoShape) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TShownWindow shown(scale);
        const HWND window = shown.Window.Handle();
        shown.Form.Hole = TRect{10, 10, 5, 5};
        // WM_NCHITTEST carries screen coordinates, so client pixels are converted first.
        const auto hitAt = [&](int x, int y) {
            POINT point{x, y};
            ClientToScreen(window, &point);
            return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        };
        shown.Form.ShapeQueries.clear();
        // At scale 2, client pixels 20 to 29 fall in the hole, with pixel 29 asking about layout
        // 14. The logged queries show each point divided back to layout.
        EXPECT_EQ(hitAt(10 * scale, 10 * scale), HTTRANSPARENT);
        EXPECT_EQ(hitAt(15 * scale - 1, 15 * scale - 1), HTTRANSPARENT);
        EXPECT_EQ(hitAt(15 * scale, 12 * scale), HTCLIENT);
        EXPECT_EQ(hitAt(10 * scale - 1, 12 * scale), HTCLIENT);
        // Outside the window the form has nothing to say.
        EXPECT_EQ(hitAt(-3, 12 * scale), HTNOWHERE);
        EXPECT_EQ(shown.Form.ShapeQueries, (std::vector<TPoint>{{10, 10}, {14, 14}, {15, 12}, {9, 12}}));
        EXPECT_TRUE(shown.Failures.empty());
    }
}

TEST(LayeredWindow, CursorIsTheHandWhereTheFormSaysSo) {
    TShownWindow shown(2);
    const HWND window = shown.Window.Handle();
    // Client pixel (10, 14) at scale 2 is layout (5, 7), the point the cursor query must get.
    // WM_SETCURSOR carries no position, so the real cursor is put there for the window to read.
    POINT inside{10, 14};
    ClientToScreen(window, &inside);
    ASSERT_TRUE(SetCursorPos(inside.x, inside.y));
    Pump();
    shown.Form.CursorQueries.clear();

    shown.Form.Hand = true;
    // A nonzero result tells Windows the cursor has been set.
    EXPECT_TRUE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    ASSERT_EQ(shown.Form.CursorQueries.size(), 1u);
    EXPECT_EQ(shown.Form.CursorQueries[0], (TPoint{5, 7}));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));

    shown.Form.Hand = false;
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));

    // Over no client area the form is not asked, so the query count stays at two.
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTNOWHERE, WM_MOUSEMOVE));
    EXPECT_EQ(shown.Form.CursorQueries.size(), 2u);
}

TEST(LayeredWindow, CloseAsksTheFormWhichDecides) {
    TShownWindow shown(1);
    // Both a posted WM_CLOSE and Close() only tell the form, which leaves destroying the window to
    // the form.
    PostMessageW(shown.Window.Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(shown.Form.CloseRequests, 1);
    shown.Window.Close();
    EXPECT_EQ(shown.Form.CloseRequests, 2);
    // The form did nothing about it, so the window stays.
    EXPECT_TRUE(IsWindow(shown.Window.Handle()));
    EXPECT_TRUE(shown.Window.Visible());
}

TEST(LayeredWindow, SettingChangesReachTheForm) {
    TShownWindow shown(1);
    // The message carries a text, so the system sends it rather than posting it.
    SendMessageW(shown.Window.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(shown.Form.SettingsChanges, 1);
}

TEST(LayeredWindow, WhatTheFormThrowsGoesToTheReporterAndTheWindowCarriesOn) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    shown.Form.Failing = true;
    // With Failing set, the press, the close and the later paint each throw, so three reports are
    // expected.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    PostMessageW(window, WM_CLOSE, 0, 0);
    Pump();
    shown.Window.Invalidate({0, 0, 10, 10});
    UpdateWindow(window);
    // The failed paint counts as done: it is not asked for again and again.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_EQ(shown.Failures, (std::vector<std::string>(3, "Zepsuty odbiorca")));

    shown.Form.Failing = false;
    // After the failures the window still dispatches: the next press is recorded and nothing more
    // is reported.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    Pump();
    EXPECT_EQ(shown.Form.Presses.size(), 1u);
    EXPECT_EQ(shown.Failures.size(), 3u);
}

TEST(LayeredWindow, WithoutAWorkingReporterTheFailureShowsInAnErrorBox) {
    // In both rounds, with no reporter set and with a reporter that throws, the failure must reach
    // a message box titled with the window's title.
    for (bool reporterFails : {false, true}) {
        SCOPED_TRACE(reporterFails ? "failing reporter" : "no reporter");
        TRecordingForm form;
        TLayeredWindow window(form, 1);
        window.SetTitle("Stoper");
        if (reporterFails)
            window.SetFailureReporter([](const std::string&) { throw Exception("Zepsuty raport"); });
        form.Failing = true;
        // Created before the failing message is sent, since the box opens during that send.
        TMessageBoxWatcher watcher;
        // A sent WM_SETTINGCHANGE reaches the form at once, which makes the failing form throw
        // inside this call.
        SendMessageW(window.Handle(), WM_SETTINGCHANGE, 0, 0);
        const auto seen = watcher.Seen();
        ASSERT_TRUE(seen.has_value()) << "no message box showed";
        EXPECT_EQ(seen->Title, L"Stoper");
        EXPECT_THAT(seen->Texts, testing::Contains(std::wstring(L"Zepsuty odbiorca")));
    }
}

TEST(LayeredWindow, ChildNotificationsReachTheChildsTarget) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    const HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    TCountingTarget target;
    TNotifyTarget::Attach(child, &target);
    // The header names the child and id 7. The send's result must be the target's own return
    // value.
    NMHDR header{child, 7, NM_CLICK};
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 1234);
    EXPECT_EQ(target.Codes, (std::vector<UINT>{static_cast<UINT>(NM_CLICK)}));

    TNotifyTarget::Detach(child);
    // Once detached, the notification reaches no target and the window returns 0.
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(target.Codes.size(), 1u);
    DestroyWindow(child);
}

// Keys reach the form with their codes, their repeats and their text; a key the form takes goes no
// further, and neither does the character Windows makes of it.
TEST(LayeredWindow, KeyMessagesReachTheFormWithTheirCodesAndRepeats) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    shown.Form.TakenKey = kcSpace;
    // In lParam, bit 30 marks a key that was already down, which is a repeat. Bit 31 marks a
    // release, and bit 29 on WM_SYSKEYDOWN means Alt is held.
    SendMessageW(window, WM_KEYDOWN, VK_SPACE, 1);
    SendMessageW(window, WM_KEYDOWN, VK_SPACE, 1 | (1 << 30));
    SendMessageW(window, WM_KEYUP, VK_SPACE, 1 | (1 << 30) | (1u << 31));
    SendMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
    // The expected strings show 'R' without Shift giving text 'r' and numpad 7 arriving as code 55
    // with text '7'. F4 and Delete keep codes of their own and carry no text.
    SendMessageW(window, WM_KEYDOWN, 'R', 1);
    SendMessageW(window, WM_KEYDOWN, VK_NUMPAD7, 1);
    SendMessageW(window, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
    SendMessageW(window, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(shown.Form.Keys,
              (std::vector<std::string>{"down 32 ' '", "down 32 repeated ' '", "up 32", "down 13 ''",
                                        "down 82 'r'", "down 55 '7'", "down " + std::to_string(kcF4) + " ''",
                                        "down " + std::to_string(kcDelete) + " ''"}));
    EXPECT_TRUE(shown.Failures.empty());
}

TEST(LayeredWindow, FocusAndActivationReachTheForm) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    shown.Form.Focus.clear();
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageW(window, WM_SETFOCUS, 0, 0);
    SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
    // The default handling of the activation gives the window the focus, where it lacks it, before the
    // form hears of the activation.
    const std::vector<std::string> wanted{"active", "window", "inactive"};
    // The last three entries must be active, window, inactive. Four at most allows one extra entry
    // before them.
    ASSERT_GE(shown.Form.Focus.size(), wanted.size());
    EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), shown.Form.Focus.end() - 3));
    EXPECT_LE(shown.Form.Focus.size(), 4u);
}

// Wine activates a minimised window, in which no child may take the focus, and once more after the
// restore; the second activation tells the form that the window holds the focus, for it to pass on.
TEST(LayeredWindow, TheActivationAfterARestoreFromMinimisedHandsTheFocusToTheForm) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    // The window itself holds the focus throughout, as after the refused hand-over.
    SetFocus(window);
    ASSERT_EQ(GetFocus(), window);
    // The high word of wParam is the minimised flag, so this is an activation while minimised.
    SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, TRUE), 0);
    shown.Form.Focus.clear();
    // The next plain activation stands for the one after the restore, and it must report the
    // window as focused.
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(GetFocus(), window);
    ASSERT_FALSE(shown.Form.Focus.empty());
    EXPECT_EQ(shown.Form.Focus.back(), "window");
    // Only once: a later activation of a window that was not minimised leaves the focus to the form.
    shown.Form.Focus.clear();
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(std::count(shown.Form.Focus.begin(), shown.Form.Focus.end(), "window"), 0);
}

TEST(LayeredWindow, TitleAndMissingIcon) {
    TShownWindow shown(1);
    // Non-ASCII text must read back as the UTF-16 code points below.
    shown.Window.SetTitle("Stoper – Łódź");
    wchar_t title[64] = {};
    GetWindowTextW(shown.Window.Handle(), title, 64);
    EXPECT_EQ(std::wstring(title), L"Stoper \u2013 \u0141\u00f3d\u017a");

    // The test program has no icon resource.
    EXPECT_THROW(shown.Window.SetIcon(GetModuleHandleW(nullptr), 1), Exception);
    // The failed SetIcon leaves the window with no big icon.
    EXPECT_EQ(SendMessageW(shown.Window.Handle(), WM_GETICON, ICON_BIG, 0), 0);
}
