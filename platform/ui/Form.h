#pragma once

#include "platform/core/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Events.h"
#include "platform/ui/FormWindowEvents.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

class TControl;
class TFormWindow;

// A frameless top-level window of fixed size. It composes its graphic controls onto one surface,
// bottom to top in stacking order, and routes the mouse to them itself: the topmost control under the
// pointer gets a press, leave and enter follow the pointer, and a left press and release on the same
// control is a click, except for the second press of a double-click. A key goes to the form's
// OnKeyDown first and then, unless that handled it, to the control with the focus.
class TForm : public TComponent, public TFormWindowEvents {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    // The fill colour beneath all controls.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The colour that the window's shape leaves out: while it is on, every pixel of the composed surface
    // in exactly that colour is see-through, with and without a compositor, and takes no mouse input.
    // Set it before the form is first shown: the window system gives a window its alpha channel when it
    // is created.
    bool TransparentColor() const { return transparentColor_; }
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColor(bool on, TColor value);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // The surface is always composed off-screen and copied in one step; the flag is kept for callers.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

    // The form's creation handler, run once by DoCreate inside CallHandler.
    TNotifyEvent OnCreate;
    void DoCreate();
    // Told, inside CallHandler, when the user's regional settings change.
    TNotifyEvent OnLocaleChange;
    // Every key that goes down or up in the window, before the focused control gets it; a handler
    // that acts on the key sets its Handled.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Shows the form, centred on its screen the first time where the window system lets a program
    // place its windows (on Wayland the compositor places them).
    void Show();
    void Close();
    void Minimize();
    bool Showing() const;
    // The window's position on the screen.
    int Left() const;
    int Top() const;
    void ApplyTitle(const std::string& title);
    // The window's icon, read from a picture file or a resource of the program.
    void SetIcon(const std::string& file);
    bool HasIcon() const;

    // The controls in stacking order, bottom first.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    // The topmost visible control whose rectangle contains point (client coordinates), or nullptr
    // when the point is outside the window or its shape.
    TControl* ControlAtPos(TPoint point) const;
    // The control that the pointer is over, as the last enter event told.
    TControl* MouseControl() const { return mouseControl_; }
    // The windowed control with the keyboard focus, or nullptr when the window itself has it. While the
    // form is active, a control that takes the focus has it: on activation, and whenever the window
    // itself gets the focus, the form gives it to the control that had it last, or to the first.
    TControl* ActiveControl() const { return activeControl_; }
    bool Active() const { return active_; }
    void InvalidateRect(const TRect& area);
    // The rectangles of the visible windowed controls: they draw themselves and are not in the
    // composed surface, yet they belong to the window whatever colour lies beneath them.
    std::vector<TRect> WindowedControlsArea() const;

    // Called while a mouse button is pressed on the form: once the pointer has moved past the desktop's
    // drag distance with that button held, moves the window with the pointer until that button is
    // released, through the window system where it can, otherwise by following the pointer itself,
    // keeping the point of the window that the button was pressed on under the pointer. A press and
    // release without such a move (a tap) leaves the window where it is.
    void BeginWindowMove();

    // The system's window.
    TFormWindow& Window() const { return *window_; }

    // Told and asked by the system's window.
    void Compose(TControlCanvas& canvas, const TRect& area) override;
    bool InShape(TPoint point) const override;
    TCursor CursorAt(TPoint point) const override;
    void PointerMoved(TPoint position, TPoint globalPosition, TShiftState held) override;
    void PointerLeft() override;
    void ButtonPressed(TPoint position, TMouseButton button, TShiftState shift, bool secondOfDouble) override;
    void ButtonReleased(TPoint position, TMouseButton button) override;
    void PointerCaptureLost() override;
    void PointerEnteredWindowedControl(TControl* control) override;
    bool KeyPressed(const TKeyPress& key) override;
    bool KeyReleased(const TKeyPress& key) override;
    void FocusChanged(TControl* focused) override;
    void ActivationChanged(bool active) override;
    void CloseRequested() override;
    void SettingsChanged() override;

    std::string ClassName() const override { return "TForm"; }

private:
    friend class TControl;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void RestackControl(TControl* control, bool toFront);
    void ControlVisibilityChanged(TControl* control);
    void ControlCursorChanged(TControl* control);
    void UpdateCursor();
    // Gives the focus to the preferred control, or where that cannot take it, to the first that can.
    void FocusControl(TControl* preferred);
    void SetMouseControl(TControl* control);
    bool PastDragDistance(TPoint position) const;
    void StartWindowMove(TPoint globalPosition);
    // Ends what a button began (a move waiting for the drag distance, the window following the
    // pointer, a press that would click) once that button is no longer held: its release went elsewhere.
    void ForgetReleasedButtons(TShiftState held);

    std::unique_ptr<TFormWindow> window_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    std::vector<TControl*> controls_;
    TControl* mouseControl_ = nullptr;
    TControl* pressedControl_ = nullptr;
    TControl* activeControl_ = nullptr;
    bool active_ = false;
    bool pressWasDouble_ = false;
    TColor color_ = RGBColor(240, 240, 240);
    bool transparentColor_ = false;
    TColor transparentColorValue_ = 0;
    TFont font_;
    bool doubleBuffered_ = false;
    bool shownBefore_ = false;
    bool moveArmed_ = false;
    TMouseButton moveButton_ = mbLeft;
    TPoint moveFrom_;
    bool followingPointer_ = false;
    TMouseButton followButton_ = mbLeft;
    TPoint followOffset_;
    TPoint pressPosition_;
    TMouseButton pressButton_ = mbLeft;
};
