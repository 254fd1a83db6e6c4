#pragma once

#include "platform/graphics/Colors.h"
#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

struct TFont;
class TForm;

// How the window system answers a request to move the window with the pointer.
enum class TSystemMove {
    // The system moves the window until the button is released.
    Started,
    // The system cannot move it with that button; the form follows the pointer itself.
    Unavailable,
    // The system could not end such a move on that button's release: the button does not move the window.
    Refused,
};

// The system's window behind a TForm. It has the form compose its surface through a canvas over it
// (TFormWindowEvents::Compose), shows the surface, and tells the form everything the system tells it
// through TFormWindowEvents. With a colour key, every pixel of the surface in exactly that colour is
// see-through and takes no mouse input; the rectangles of windowed controls always belong to the
// window.
class TFormWindow {
public:
    virtual ~TFormWindow() = default;

    // Made by the backend of the system the program is built for.
    static std::unique_ptr<TFormWindow> Create(TForm& form);

    // In pixels of the layout; the backend scales them to the screen.
    virtual void SetClientSize(int width, int height) = 0;
    // The area needs composing again; it reaches the screen soon, at most a frame later.
    virtual void Invalidate(const TRect& area) = 0;
    virtual void SetColorKey(bool on, TColor key) = 0;
    virtual void SetFont(const TFont& font) = 0;

    // Shows the window, centred on its screen when asked and where the system lets a program place
    // its windows.
    virtual void Show(bool centred) = 0;
    virtual void Close() = 0;
    virtual void Minimize() = 0;
    virtual bool Showing() const = 0;
    // The client area's top-left corner on the screen, and moving it there.
    virtual TPoint Position() const = 0;
    virtual void MoveTo(TPoint position) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The window's icon, read from a picture file or a resource of the program.
    virtual void SetIcon(const std::string& file) = 0;
    virtual bool HasIcon() const = 0;
    virtual void SetHandCursor(bool hand) = 0;

    // Whether the surface as last composed lets what lies beneath show at the point (client
    // coordinates): the colour key's pixels, or a shape set on the window.
    virtual bool SeeThroughAt(TPoint point) const = 0;
    // Asks the window system to move the window with the pointer until the button that was pressed
    // on it is released.
    virtual TSystemMove BeginSystemMove(TMouseButton button) = 0;
    // How far, in pixels of the layout, the pointer must travel from a press, horizontally (X) or
    // vertically (Y), with the button held, before the press becomes a drag: the desktop's setting.
    virtual TPoint DragDistance() const = 0;
};
