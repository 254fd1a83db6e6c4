/*
 * Setters store the new state, tell the subclass through a protected hook and, where the control
 * sits on a form, tell that form, which keeps the stacking order and the pointer and focus
 * tracking. A graphic control repaints by asking its form to recompose its rectangle. The event
 * raisers run the program's handlers through CallHandler.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Form.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Takes the control off its form so the form keeps no pointer to it; a form destroyed first has
// already set parent_ to nullptr.
TControl::~TControl() {
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TForm* parent) {
    if (parent == parent_)
        return;
    // Leaving the old form first keeps the control in at most one form's list; InsertControl then
    // places it on top.
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (parent != nullptr)
        parent->InsertControl(this);
    ParentChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect bounds{left, top, width, height};
    if (bounds == bounds_)
        return;
    // The old rectangle is recomposed to clear the control and the new one to draw it there;
    // Invalidate does nothing for a windowed control or one without a form.
    Invalidate();
    bounds_ = bounds;
    BoundsChanged();
    Invalidate();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    VisibleChanged();
    // A hidden control that was under the pointer gets its MouseLeave here.
    if (parent_ != nullptr)
        parent_->ControlVisibilityChanged(this);
    Invalidate();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    CursorChanged();
    if (parent_ != nullptr)
        parent_->ControlCursorChanged(this);
}

void TControl::SetAccessible(const TAccessibleText& text) {
    accessible_ = text;
    AccessibleChanged();
}

void TControl::BringToFront() {
    if (parent_ != nullptr)
        parent_->RestackControl(this, true);
}

void TControl::SendToBack() {
    if (parent_ != nullptr)
        parent_->RestackControl(this, false);
}

void TControl::Invalidate() {
    if (parent_ != nullptr && !Windowed())
        parent_->InvalidateRect(bounds_);
}

void TControl::Paint(TControlCanvas&) {}

void TControl::Click() {
    if (OnClick)
        CallHandler([&] { OnClick(this); });
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        CallHandler([&] { OnMouseDown(this, button, shift, x, y); });
}

void TControl::MouseEnter() {
    if (OnMouseEnter)
        CallHandler([&] { OnMouseEnter(this); });
}

void TControl::MouseLeave() {
    if (OnMouseLeave)
        CallHandler([&] { OnMouseLeave(this); });
}

void TControl::KeyDown(TKeyPress& key) {
    if (OnKeyDown)
        CallHandler([&] { OnKeyDown(this, key); });
}

void TControl::KeyUp(TKeyPress& key) {
    if (OnKeyUp)
        CallHandler([&] { OnKeyUp(this, key); });
}
