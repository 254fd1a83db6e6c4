#pragma once

#include "platform/core/UniqueHandle.h"
#include "platform/graphics/Colors.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/win32/DibSurface.h"
#include "platform/ui/win32/Keys.h"

#include <functional>
#include <string>
#include <windows.h>

class TFormWindowEvents;

// A frameless top-level window that has its form compose a surface in layout pixels, shows it scaled
// by a whole factor, and tells the form everything else through TFormWindowEvents: the mouse, the
// keys, focus and activation, the close request and setting changes. Its client area is the layout
// size times the factor, and every position it reports or takes is divided or multiplied by the
// factor. With a colour key set, pixels of exactly that colour are holes: neither drawn nor hit by
// the mouse. The surface is scaled by repeating pixels, so key pixels stay key pixels.
//
// The minimise box and the system menu let the taskbar minimise and restore the window although it
// has no frame. No exception crosses the window procedure: whatever the form throws goes to the
// failure reporter.
class TLayeredWindow {
public:
    // scale: the factor (at least 1), ScreenScale() for the screen. Throws Exception when Windows makes
    // no window.
    TLayeredWindow(TFormWindowEvents& events, int scale);
    ~TLayeredWindow();
    TLayeredWindow(const TLayeredWindow&) = delete;
    TLayeredWindow& operator=(const TLayeredWindow&) = delete;

    HWND Handle() const { return window_; }
    int Scale() const { return scale_; }

    // Gets the message of every exception that the form throws into the window procedure. Without one,
    // the message shows in an error box titled with the window's title.
    void SetFailureReporter(std::function<void(const std::string&)> reporter);
    // Answers assistive technology's request for the client area's object (WM_GETOBJECT for
    // OBJID_CLIENT) with what provider returns for the request's wParam; without one, Windows answers.
    void SetAccessibleObjectProvider(std::function<LRESULT(WPARAM)> provider);

    void SetColorKey(bool enabled, TColor key);
    void SetClientSize(int width, int height);
    void SetTitle(const std::string& utf8);
    // The big and the small icon from instance's icon resource resourceId (the program's own is 1).
    // Throws Exception when there is no such resource; the icons stay as they were.
    void SetIcon(HINSTANCE instance, int resourceId);

    // Asks for the part of the client area to be composed and painted again.
    void Invalidate(const TRect& layoutArea);
    // The surface with every invalidated part composed.
    const TDibSurface& ComposedSurface();
    // Whether the surface, as last composed, has the key colour at the point: there the window is a
    // hole.
    bool KeyColouredAt(TPoint point) const;

    // Shows the window; the first time, unless it was moved before, centred on the primary monitor's
    // work area. A minimised window is restored.
    void ShowCentred();
    void Hide();
    void Minimize();
    bool Visible() const;
    // Sends the window the close request, which reaches the form's CloseRequested.
    void Close();

    // The top left corner on the screen.
    TPoint Position() const;
    void MoveTo(TPoint position);
    // Lets the system move the window with the mouse until the left button is released, from within a
    // press or a pointer move with that button held.
    void BeginSystemMove();
    // The system's drag distance on either side of a press, in pixels of the layout.
    TPoint DragDistance() const;

private:
    struct TIconTraits {
        using Handle = HICON;
        static Handle Invalid() noexcept { return nullptr; }
        static void Free(Handle icon) noexcept { DestroyIcon(icon); }
    };
    using OwnedIcon = TUniqueHandle<TIconTraits>;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Compose();
    void Press(TMouseButton button, WPARAM wParam, LPARAM lParam, bool secondOfDouble);
    void Release(TMouseButton button, WPARAM wParam, LPARAM lParam);
    void PointerMoved(WPARAM wParam, LPARAM lParam);
    LRESULT SetCursorShape(WPARAM wParam, LPARAM lParam);
    LRESULT HitTest(LPARAM lParam);
    TPoint ToLayout(LPARAM lParam) const;
    void ReportFailure(const std::string& message) noexcept;

    TFormWindowEvents& events_;
    const int scale_;
    TDibSurface surface_;
    // The union of the areas invalidated since the last composition.
    TRect dirty_;
    bool keyOn_ = false;
    TColor key_ = 0;
    TKeyMessages keys_;
    HWND window_ = nullptr;
    std::function<void(const std::string&)> reporter_;
    std::function<LRESULT(WPARAM)> accessibleObjectProvider_;
    std::string title_;
    OwnedIcon bigIcon_;
    OwnedIcon smallIcon_;
    bool trackingLeave_ = false;
    bool releasingCapture_ = false;
    bool placed_ = false;
    bool activatedMinimised_ = false;
};
