#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

class TControl;
class TControlCanvas;
enum class TCursor;

// Everything the system's window of a form tells the form and asks of it; TForm answers. Positions are
// in client coordinates of the layout, global ones on the screen. Each call runs the form's rules and
// the handlers they raise; the handlers' exceptions go to the application and never reach the caller.
class TFormWindowEvents {
public:
    // Draws the form onto canvas within area: the form's colour, then each visible graphic control
    // bottom to top, each clipped to its rectangle. The canvas covers the whole client area.
    virtual void Compose(TControlCanvas& canvas, const TRect& area) = 0;
    // Whether the window is there at the point: false outside the client area and where the colour
    // key lets what lies beneath show. Reads the surface as last composed.
    virtual bool InShape(TPoint point) const = 0;
    // The cursor to show over the point.
    virtual TCursor CursorAt(TPoint point) const = 0;

    // held holds the mouse buttons down (ssLeft, ssRight, ssMiddle) as the system sees them now.
    virtual void PointerMoved(TPoint position, TPoint globalPosition, TShiftState held) = 0;
    // The pointer has left the window.
    virtual void PointerLeft() = 0;
    // The pointer has moved onto a windowed control, which gets its mouse input from the system.
    virtual void PointerEnteredWindowedControl(TControl* control) = 0;
    // shift holds the keys and the buttons down, the pressed one included, and ssDouble with
    // secondOfDouble.
    virtual void ButtonPressed(TPoint position, TMouseButton button, TShiftState shift,
                               bool secondOfDouble) = 0;
    virtual void ButtonReleased(TPoint position, TMouseButton button) = 0;
    // The system took the pointer away from the window (a menu, a box, a grab of another window): a
    // button held so far may be released where the window never hears of it.
    virtual void PointerCaptureLost() = 0;

    // A key went down in the window, whatever control of it has the focus; true when the form or the
    // focused control acted on it, and the system's control must then leave it alone.
    virtual bool KeyPressed(const TKeyPress& key) = 0;
    virtual bool KeyReleased(const TKeyPress& key) = 0;
    // The focus has moved to a windowed control of the form, or to the window itself (nullptr).
    virtual void FocusChanged(TControl* focused) = 0;
    // The window has become the active window, or stopped being it.
    virtual void ActivationChanged(bool active) = 0;

    // The user or the system asked the window to close.
    virtual void CloseRequested() = 0;
    // A system setting changed, perhaps the regional formats.
    virtual void SettingsChanged() = 0;

protected:
    ~TFormWindowEvents() = default;
};
