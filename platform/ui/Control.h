#pragma once

#include "platform/core/Component.h"
#include "platform/ui/AccessibleText.h"
#include "platform/ui/Events.h"
#include "platform/ui/Geometry.h"

class TControlCanvas;
class TForm;

enum class TCursor { crDefault, crHandPoint };

// A control on a form. Graphic controls (pictures, labels) are drawn by the form onto its own surface
// and get their mouse input from it; a windowed control is a window of the system's own above them.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TForm* Parent() const { return parent_; }
    // Puts the control on top of the form's stacking order (or takes it off with nullptr).
    void SetParent(TForm* parent);

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    TRect BoundsRect() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // What assistive technology reads for the control where the program says it; the rest follows the
    // shared rules of Accessibility.h.
    const TAccessibleText& Accessible() const { return accessible_; }
    void SetAccessible(const TAccessibleText& text);

    void BringToFront();
    void SendToBack();
    // Asks the form to recompose this control's rectangle.
    void Invalidate();

    // Whether the control takes the keyboard focus now (only windowed controls can), and giving it.
    virtual bool CanFocus() const { return false; }
    virtual void SetFocus() {}

    // Draws the control with its top-left corner at (0, 0); the canvas is clipped to its rectangle.
    virtual void Paint(TControlCanvas& canvas);
    virtual bool Windowed() const { return false; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // A key while the control has the focus, after the form's own handler has let it pass.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

    // Raised by the form, each handler inside CallHandler.
    void Click();
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseEnter();
    void MouseLeave();
    // Raised by the form for the control with the focus; a control that acts on the key sets its
    // Handled, and the system's control then leaves the key alone.
    virtual void KeyDown(TKeyPress& key);
    virtual void KeyUp(TKeyPress& key);

    std::string ClassName() const override { return "TControl"; }

protected:
    // Told after the control has joined or left a form, moved, shown or hidden, or changed its
    // cursor; a windowed control passes these on to its window.
    virtual void ParentChanged() {}
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void CursorChanged() {}
    virtual void AccessibleChanged() {}

private:
    friend class TForm;

    TForm* parent_ = nullptr;
    TRect bounds_;
    bool visible_ = true;
    TCursor cursor_ = TCursor::crDefault;
    TAccessibleText accessible_;
};
