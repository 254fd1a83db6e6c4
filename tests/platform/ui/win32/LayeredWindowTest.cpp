#include "platform/ui/win32/LayeredWindow.h"

#include "platform/core/Exception.h"
#include "platform/ui/win32/DibSurface.h"
#include "platform/ui/win32/NotifyTarget.h"
#include "tests/platform/ui/win32/MessageBoxWatcher.h"

#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr TColor Key = RGBColor(255, 0, 255);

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

// Records what the window tells it; with Failing set, every call throws instead.
class TRecordingSink : public TLayeredWindowSink {
public:
    const TDibSurface& Composed(const TRect& dirty) override {
        FailIfAsked();
        ComposedAreas.push_back(dirty);
        return Surface;
    }
    void PointerMoved(TPoint position) override {
        FailIfAsked();
        Moves.push_back(position);
    }
    void PointerLeft() override {
        FailIfAsked();
        ++Leaves;
    }
    void ButtonPressed(TPoint position, TMouseButton button, TShiftState shift,
                       bool secondOfDouble) override {
        FailIfAsked();
        Presses.push_back({position, button, shift, secondOfDouble});
    }
    void ButtonReleased(TPoint position, TMouseButton button) override {
        FailIfAsked();
        Releases.push_back({position, button});
    }
    bool HandCursorAt(TPoint position) override {
        FailIfAsked();
        CursorQueries.push_back(position);
        return Hand;
    }
    bool InShape(TPoint position) const override {
        FailIfAsked();
        ShapeQueries.push_back(position);
        return !Hole.Contains(position);
    }
    void CloseRequested() override {
        FailIfAsked();
        ++CloseRequests;
    }
    void SettingsChanged() override {
        FailIfAsked();
        ++SettingsChanges;
    }

    TDibSurface Surface;
    bool Failing = false;
    bool Hand = false;
    std::vector<TRect> ComposedAreas;
    std::vector<TPoint> Moves;
    int Leaves = 0;
    std::vector<TPress> Presses;
    std::vector<TRelease> Releases;
    std::vector<TPoint> CursorQueries;
    // Where the window is not there, as its colour key leaves it.
    TRect Hole;
    mutable std::vector<TPoint> ShapeQueries;
    int CloseRequests = 0;
    int SettingsChanges = 0;

private:
    void FailIfAsked() const {
        if (Failing)
            throw Exception("Zepsuty odbiorca");
    }
};

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

// A window with its layout of width x height, shown, and nothing left in the queue.
struct TShownWindow {
    TShownWindow(int scale, int width = 60, int height = 40) : Window(Sink, scale) {
        Sink.Surface.SetSize(width, height);
        Sink.Surface.Fill({0, 0, width, height}, Key);
        Window.SetFailureReporter([this](const std::string& message) { Failures.push_back(message); });
        Window.SetColorKey(true, Key);
        Window.SetClientSize(width, height);
        Window.ShowCentred();
        UpdateWindow(Window.Handle());
        Pump();
    }

    TRecordingSink Sink;
    TLayeredWindow Window;
    std::vector<std::string> Failures;
};

bool AppearInOrder(const std::vector<TPoint>& seen, const std::vector<TPoint>& wanted) {
    auto next = wanted.begin();
    for (const TPoint& point : seen)
        if (next != wanted.end() && point == *next)
            ++next;
    return next == wanted.end();
}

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
    EXPECT_TRUE(GetClassLongPtrW(window, GCL_STYLE) & CS_DBLCLKS);

    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
    EXPECT_EQ(key, static_cast<COLORREF>(Key));
    EXPECT_TRUE(flags & LWA_COLORKEY);

    shown.Window.SetColorKey(false, Key);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST(LayeredWindow, SizeAndPositionAreLayoutPixelsTimesTheFactor) {
    for (int scale : {1, 2}) {
        TShownWindow shown(scale, 50, 30);
        const HWND window = shown.Window.Handle();
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 50 * scale) << scale;
        EXPECT_EQ(client.bottom, 30 * scale) << scale;

        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
        RECT bounds{};
        GetWindowRect(window, &bounds);
        EXPECT_LE(std::abs((bounds.left - monitor.rcWork.left) - (monitor.rcWork.right - bounds.right)), 1)
            << scale;
        EXPECT_LE(std::abs((bounds.top - monitor.rcWork.top) - (monitor.rcWork.bottom - bounds.bottom)), 1)
            << scale;

        shown.Window.MoveTo({10, 20});
        GetWindowRect(window, &bounds);
        EXPECT_EQ(bounds.left, 10 * scale);
        EXPECT_EQ(bounds.top, 20 * scale);
        EXPECT_EQ(shown.Window.Position(), (TPoint{10, 20}));
    }
}

TEST(LayeredWindow, MouseMessagesReachTheSinkInLayoutPixels) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TShownWindow shown(scale);
        const HWND window = shown.Window.Handle();
        PostMessageW(window, WM_MOUSEMOVE, 0, At(9, 13));
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(41, 21));
        PostMessageW(window, WM_LBUTTONUP, 0, At(43, 23));
        PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, At(2, 3));
        PostMessageW(window, WM_RBUTTONUP, MK_SHIFT, At(2, 3));
        PostMessageW(window, WM_MBUTTONDOWN, MK_MBUTTON, At(5, 5));
        PostMessageW(window, WM_MBUTTONUP, 0, At(5, 5));
        PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(7, 8));
        // A captured mouse reports positions left of and above the window as negative.
        PostMessageW(window, WM_MOUSEMOVE, 0, At(-1, -3));
        Pump();

        const auto layout = [scale](int x, int y) {
            return TPoint{x >= 0 ? x / scale : -((-x + scale - 1) / scale),
                          y >= 0 ? y / scale : -((-y + scale - 1) / scale)};
        };
        // The real pointer, where it rests over the window, adds moves of its own.
        EXPECT_TRUE(AppearInOrder(shown.Sink.Moves, {layout(9, 13), layout(-1, -3)}));

        ASSERT_EQ(shown.Sink.Presses.size(), 4u);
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
            const TPress& press = shown.Sink.Presses[i];
            EXPECT_EQ(press.Position, presses[i].position) << i;
            EXPECT_EQ(press.Button, presses[i].button) << i;
            EXPECT_EQ(press.Shift, presses[i].shift) << i;
            EXPECT_EQ(press.SecondOfDouble, presses[i].secondOfDouble) << i;
        }
        ASSERT_EQ(shown.Sink.Releases.size(), 3u);
        EXPECT_EQ(shown.Sink.Releases[0].Position, layout(43, 23));
        EXPECT_EQ(shown.Sink.Releases[0].Button, mbLeft);
        EXPECT_EQ(shown.Sink.Releases[1].Button, mbRight);
        EXPECT_EQ(shown.Sink.Releases[2].Button, mbMiddle);
        EXPECT_TRUE(shown.Failures.empty());
    }
}

TEST(LayeredWindow, APressCapturesTheMouseUntilTheLastButtonGoesUp) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    EXPECT_EQ(GetCapture(), window);
    SendMessageW(window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(1, 1));
    SendMessageW(window, WM_LBUTTONUP, MK_RBUTTON, At(1, 1));
    EXPECT_EQ(GetCapture(), window);
    SendMessageW(window, WM_RBUTTONUP, 0, At(1, 1));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(LayeredWindow, PaintingAsksTheSinkForTheDirtyPartInLayoutPixels) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TShownWindow shown(scale, 60, 40);
        ASSERT_FALSE(shown.Sink.ComposedAreas.empty());
        EXPECT_EQ(shown.Sink.ComposedAreas.back(), (TRect{0, 0, 60, 40}));

        shown.Sink.ComposedAreas.clear();
        shown.Window.Invalidate({3, 4, 5, 6});
        UpdateWindow(shown.Window.Handle());
        ASSERT_EQ(shown.Sink.ComposedAreas.size(), 1u);
        EXPECT_EQ(shown.Sink.ComposedAreas[0], (TRect{3, 4, 5, 6}));
    }
}

TEST(LayeredWindow, ScalingRepeatsPixelsSoTheKeyStaysExact) {
    TShownWindow shown(2, 8, 6);
    // A checkerboard of the key and a colour next to it: any smoothing would mix them.
    const TColor beside = RGBColor(254, 0, 254);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            shown.Sink.Surface.Fill({x, y, 1, 1}, (x + y) % 2 == 0 ? Key : beside);
    shown.Window.Invalidate({0, 0, 8, 6});
    UpdateWindow(shown.Window.Handle());

    const HDC dc = GetDC(shown.Window.Handle());
    ASSERT_NE(dc, nullptr);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), static_cast<COLORREF>((x / 2 + y / 2) % 2 == 0 ? Key : beside))
                << x << ',' << y;
    ReleaseDC(shown.Window.Handle(), dc);
}

TEST(LayeredWindow, ThePointerPassesThroughWhereTheSinkHasNoShape) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TShownWindow shown(scale);
        const HWND window = shown.Window.Handle();
        shown.Sink.Hole = TRect{10, 10, 5, 5};
        const auto hitAt = [&](int x, int y) {
            POINT point{x, y};
            ClientToScreen(window, &point);
            return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        };
        shown.Sink.ShapeQueries.clear();
        EXPECT_EQ(hitAt(10 * scale, 10 * scale), HTTRANSPARENT);
        EXPECT_EQ(hitAt(15 * scale - 1, 15 * scale - 1), HTTRANSPARENT);
        EXPECT_EQ(hitAt(15 * scale, 12 * scale), HTCLIENT);
        EXPECT_EQ(hitAt(10 * scale - 1, 12 * scale), HTCLIENT);
        // Outside the window the sink has nothing to say.
        EXPECT_EQ(hitAt(-3, 12 * scale), HTNOWHERE);
        EXPECT_EQ(shown.Sink.ShapeQueries, (std::vector<TPoint>{{10, 10}, {14, 14}, {15, 12}, {9, 12}}));
        EXPECT_TRUE(shown.Failures.empty());
    }
}

TEST(LayeredWindow, CursorIsTheHandWhereTheSinkSaysSo) {
    TShownWindow shown(2);
    const HWND window = shown.Window.Handle();
    POINT inside{10, 14};
    ClientToScreen(window, &inside);
    ASSERT_TRUE(SetCursorPos(inside.x, inside.y));
    Pump();
    shown.Sink.CursorQueries.clear();

    shown.Sink.Hand = true;
    EXPECT_TRUE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    ASSERT_EQ(shown.Sink.CursorQueries.size(), 1u);
    EXPECT_EQ(shown.Sink.CursorQueries[0], (TPoint{5, 7}));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));

    shown.Sink.Hand = false;
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));

    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTNOWHERE, WM_MOUSEMOVE));
    EXPECT_EQ(shown.Sink.CursorQueries.size(), 2u);
}

TEST(LayeredWindow, CloseAsksTheSinkWhichDecides) {
    TShownWindow shown(1);
    PostMessageW(shown.Window.Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(shown.Sink.CloseRequests, 1);
    shown.Window.Close();
    EXPECT_EQ(shown.Sink.CloseRequests, 2);
    // The sink did nothing about it, so the window stays.
    EXPECT_TRUE(IsWindow(shown.Window.Handle()));
    EXPECT_TRUE(shown.Window.Visible());
}

TEST(LayeredWindow, SettingChangesReachTheSink) {
    TShownWindow shown(1);
    // The message carries a text, so the system sends it rather than posting it.
    SendMessageW(shown.Window.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(shown.Sink.SettingsChanges, 1);
}

TEST(LayeredWindow, WhatTheSinkThrowsGoesToTheReporterAndTheWindowCarriesOn) {
    TShownWindow shown(1);
    const HWND window = shown.Window.Handle();
    shown.Sink.Failing = true;
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    PostMessageW(window, WM_CLOSE, 0, 0);
    Pump();
    shown.Window.Invalidate({0, 0, 10, 10});
    UpdateWindow(window);
    // The failed paint counts as done: it is not asked for again and again.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_EQ(shown.Failures, (std::vector<std::string>(3, "Zepsuty odbiorca")));

    shown.Sink.Failing = false;
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    Pump();
    EXPECT_EQ(shown.Sink.Presses.size(), 1u);
    EXPECT_EQ(shown.Failures.size(), 3u);
}

TEST(LayeredWindow, WithoutAWorkingReporterTheFailureShowsInAnErrorBox) {
    for (bool reporterFails : {false, true}) {
        SCOPED_TRACE(reporterFails ? "failing reporter" : "no reporter");
        TRecordingSink sink;
        TLayeredWindow window(sink, 1);
        window.SetTitle("Stoper");
        if (reporterFails)
            window.SetFailureReporter([](const std::string&) { throw Exception("Zepsuty raport"); });
        sink.Failing = true;
        TMessageBoxWatcher watcher;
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
    NMHDR header{child, 7, NM_CLICK};
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 1234);
    EXPECT_EQ(target.Codes, (std::vector<UINT>{static_cast<UINT>(NM_CLICK)}));

    TNotifyTarget::Detach(child);
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(target.Codes.size(), 1u);
    DestroyWindow(child);
}

TEST(LayeredWindow, TitleAndMissingIcon) {
    TShownWindow shown(1);
    shown.Window.SetTitle("Stoper – Łódź");
    wchar_t title[64] = {};
    GetWindowTextW(shown.Window.Handle(), title, 64);
    EXPECT_EQ(std::wstring(title), L"Stoper \u2013 \u0141\u00f3d\u017a");

    // The test program has no icon resource.
    EXPECT_THROW(shown.Window.SetIcon(GetModuleHandleW(nullptr), 1), Exception);
    EXPECT_EQ(SendMessageW(shown.Window.Handle(), WM_GETICON, ICON_BIG, 0), 0);
}
