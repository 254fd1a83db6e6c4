/*
 * TForm stands between its controls and the system's window: the window reports paint, pointer,
 * key, focus and activation events through the TFormWindowEvents overrides, and the form answers
 * from its own state. controls_ holds the stacking order, bottom first, and changes only through
 * InsertControl, RemoveControl and RestackControl, which TControl calls. The form tracks the
 * control under the pointer, the one a left press began on and the focused one, and clears each
 * when its control leaves. Window moves go from armed (BeginWindowMove during a press) to a system
 * move or to following the pointer, and end when the button is no longer held.
 */
#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/FormWindow.h"

#include <algorithm>
#include <cstdlib>

// window_ is the first member, so it exists before SetClientSize passes the size on to it.
TForm::TForm(TComponent* owner) : TComponent(owner), window_(TFormWindow::Create(*this)) {
    SetClientSize(320, 240);
}

TForm::~TForm() {
    // The controls outlive the form's own part (the owner's destructor frees them), so they are
    // detached now and windowed controls take their windows back.
    const std::vector<TControl*> controls = controls_;
    controls_.clear();
    mouseControl_ = nullptr;
    pressedControl_ = nullptr;
    activeControl_ = nullptr;
    // parent_ is cleared directly rather than through RemoveControl, which would invalidate and
    // erase from the list being torn down.
    for (TControl* control : controls) {
        control->parent_ = nullptr;
        control->ParentChanged();
    }
    if (Application != nullptr)
        Application->FormDestroyed(this);
    // The window goes last, after the controls have taken their windows back and the application
    // has dropped the form.
    window_.reset();
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    window_->SetClientSize(width, height);
}

void TForm::SetColor(TColor color) {
    color_ = color;
    // The whole client area is recomposed, since the colour lies beneath every control.
    InvalidateRect(TRect{0, 0, ClientWidth(), ClientHeight()});
}

void TForm::SetTransparentColor(bool on, TColor value) {
    transparentColor_ = on;
    transparentColorValue_ = value;
    window_->SetColorKey(on, value);
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    window_->SetFont(font);
}

void TForm::DoCreate() {
    if (OnCreate)
        CallHandler([&] { OnCreate(this); });
}

void TForm::Show() {
    // Only the first call passes true, so only the first showing centres the window.
    window_->Show(!shownBefore_);
    shownBefore_ = true;
}

void TForm::Close() {
    window_->Close();
}

void TForm::Minimize() {
    window_->Minimize();
}

bool TForm::Showing() const {
    return window_->Showing();
}

int TForm::Left() const {
    return window_->Position().X;
}

int TForm::Top() const {
    return window_->Position().Y;
}

void TForm::ApplyTitle(const std::string& title) {
    window_->SetTitle(title);
}

void TForm::SetIcon(const std::string& file) {
    window_->SetIcon(file);
}

bool TForm::HasIcon() const {
    return window_->HasIcon();
}

void TForm::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    // Invalidate needs parent_ set, so it comes after; push_back makes the control topmost.
    control->Invalidate();
}

void TForm::RemoveControl(TControl* control) {
    // Invalidate runs while parent_ is still set, otherwise it would do nothing. The tracked
    // pointers are cleared so none outlives the control's membership; no MouseLeave is raised.
    control->Invalidate();
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    control->parent_ = nullptr;
    if (mouseControl_ == control)
        mouseControl_ = nullptr;
    if (pressedControl_ == control)
        pressedControl_ = nullptr;
    if (activeControl_ == control)
        activeControl_ = nullptr;
}

// A control not on this form is ignored. For [A, B, C], bringing A to front gives [B, C, A] and
// sending C to back gives [C, A, B].
void TForm::RestackControl(TControl* control, bool toFront) {
    auto found = std::find(controls_.begin(), controls_.end(), control);
    if (found == controls_.end())
        return;
    controls_.erase(found);
    if (toFront)
        controls_.push_back(control);
    else
        controls_.insert(controls_.begin(), control);
    control->Invalidate();
}

void TForm::ControlVisibilityChanged(TControl* control) {
    if (!control->Visible() && mouseControl_ == control)
        SetMouseControl(nullptr);
}

void TForm::ControlCursorChanged(TControl* control) {
    // Only a graphic control under the pointer decides the form's cursor.
    if (!control->Windowed() && control == mouseControl_)
        UpdateCursor();
}

TControl* TForm::ControlAtPos(TPoint point) const {
    if (!InShape(point))
        return nullptr;
    // Searched from the top down, so the topmost of overlapping controls wins; windowed controls
    // count too.
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        if ((*control)->Visible() && (*control)->BoundsRect().Contains(point))
            return *control;
    }
    return nullptr;
}

std::vector<TRect> TForm::WindowedControlsArea() const {
    std::vector<TRect> area;
    for (const TControl* control : controls_) {
        if (control->Visible() && control->Windowed())
            area.push_back(control->BoundsRect());
    }
    return area;
}

void TForm::Compose(TControlCanvas& canvas, const TRect& area) {
    // Drawing is limited to the client area; an area wholly outside it draws nothing.
    const TRect part = area.Intersected(TRect{0, 0, ClientWidth(), ClientHeight()});
    if (part.Empty())
        return;
    canvas.SetPlacement(TPoint{0, 0}, part);
    canvas.FillRect(part, color_);
    // Graphic controls are painted bottom first, so higher ones overdraw lower ones. A control at
    // (80, 90) sized 50 by 50, with part {0, 0, 100, 100}, gets origin (80, 90) and clip {80, 90,
    // 20, 10}.
    for (TControl* control : controls_) {
        if (!control->Visible() || control->Windowed())
            continue;
        const TRect clip = control->BoundsRect().Intersected(part);
        if (clip.Empty())
            continue;
        canvas.SetPlacement(TPoint{control->Left(), control->Top()}, clip);
        control->Paint(canvas);
    }
}

bool TForm::InShape(TPoint point) const {
    if (!TRect{0, 0, ClientWidth(), ClientHeight()}.Contains(point))
        return false;
    // A windowed control's rectangle belongs to the window whatever colour lies beneath; elsewhere
    // the window decides from the composed surface.
    for (const TControl* control : controls_) {
        if (control->Visible() && control->Windowed() && control->BoundsRect().Contains(point))
            return true;
    }
    return !window_->SeeThroughAt(point);
}

TCursor TForm::CursorAt(TPoint point) const {
    const TControl* control = ControlAtPos(point);
    return control != nullptr ? control->Cursor() : TCursor::crDefault;
}

void TForm::InvalidateRect(const TRect& area) {
    const TRect clipped = area.Intersected(TRect{0, 0, ClientWidth(), ClientHeight()});
    if (!clipped.Empty())
        window_->Invalidate(clipped);
}

// A move that began at the press itself would reach the window system after a quick tap's release
// and then follow a pointer with no button held: the move waits for the pointer to travel.
void TForm::BeginWindowMove() {
    // Uses the button and client position recorded by the latest ButtonPressed, so it must be
    // called while handling that press.
    moveArmed_ = true;
    moveButton_ = pressButton_;
    moveFrom_ = pressPosition_;
}

bool TForm::PastDragDistance(TPoint position) const {
    const TPoint distance = window_->DragDistance();
    const TPoint travelled = position - moveFrom_;
    // Strictly beyond the distance on either axis: with a drag distance of (4, 4), travelling (5,
    // 0) starts a move and (4, 4) does not.
    return std::abs(travelled.X) > distance.X || std::abs(travelled.Y) > distance.Y;
}

// The window first catches up with the pointer, so that the move carries it exactly by the drag.
void TForm::StartWindowMove(TPoint globalPosition) {
    moveArmed_ = false;
    // moveFrom_ is the press's client position: pressed at (10, 20) with the pointer now at (510,
    // 320), the window goes to (500, 300).
    window_->MoveTo(globalPosition - moveFrom_);
    switch (window_->BeginSystemMove(moveButton_)) {
    case TSystemMove::Started:
    case TSystemMove::Refused:
        return;
    // With no system move, PointerMoved keeps the window under the pointer at the same offset
    // until the button is released.
    case TSystemMove::Unavailable:
        followingPointer_ = true;
        followButton_ = moveButton_;
        followOffset_ = moveFrom_;
        return;
    }
}

void TForm::UpdateCursor() {
    // The hand shows only while a control under the pointer asks for crHandPoint.
    window_->SetHandCursor(mouseControl_ != nullptr && mouseControl_->Cursor() == TCursor::crHandPoint);
}

void TForm::SetMouseControl(TControl* control) {
    if (control == mouseControl_)
        return;
    TControl* previous = mouseControl_;
    mouseControl_ = control;
    // The cursor is updated before any handler runs; leave comes before enter.
    UpdateCursor();
    if (previous != nullptr)
        previous->MouseLeave();
    // A MouseLeave handler may have changed mouseControl_, for example by hiding a control; enter
    // is raised only if control is still the current one.
    if (control != nullptr && control == mouseControl_)
        control->MouseEnter();
}

namespace {

TShiftState ButtonState(TMouseButton button) {
    switch (button) {
    case mbLeft:
        return ssLeft;
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    }
    // A button outside the three known ones maps to no held bit.
    return 0;
}

} // namespace

void TForm::ForgetReleasedButtons(TShiftState held) {
    if (followingPointer_ && (held & ButtonState(followButton_)) == 0)
        followingPointer_ = false;
    if (moveArmed_ && (held & ButtonState(moveButton_)) == 0)
        moveArmed_ = false;
    // Only a left press records pressedControl_, so only the left button is checked for it.
    if (pressedControl_ != nullptr && (held & ssLeft) == 0)
        pressedControl_ = nullptr;
}

void TForm::PointerCaptureLost() {
    // With capture lost no button counts as held, so every move and pending click is dropped.
    ForgetReleasedButtons(0);
}

void TForm::PointerMoved(TPoint position, TPoint globalPosition, TShiftState held) {
    // Clearing state for buttons released elsewhere first keeps a lost release from leaving the
    // window stuck to the pointer.
    ForgetReleasedButtons(held);
    if (followingPointer_) {
        window_->MoveTo(globalPosition - followOffset_);
        return;
    }
    if (moveArmed_ && PastDragDistance(position)) {
        StartWindowMove(globalPosition);
        return;
    }
    SetMouseControl(ControlAtPos(position));
}

void TForm::PointerLeft() {
    // While the window follows the pointer, the pointer can leave it briefly; the hovered control
    // is kept.
    if (!followingPointer_)
        SetMouseControl(nullptr);
}

void TForm::PointerEnteredWindowedControl(TControl* control) {
    SetMouseControl(control);
}

void TForm::ButtonPressed(TPoint position, TMouseButton button, TShiftState shift, bool secondOfDouble) {
    ForgetReleasedButtons(shift);
    // While the window follows the pointer, the other buttons do nothing.
    if (followingPointer_)
        return;
    TControl* control = ControlAtPos(position);
    SetMouseControl(control);
    // Every button records its position and button for BeginWindowMove; only the left one sets up
    // a click.
    pressPosition_ = position;
    pressButton_ = button;
    if (button == mbLeft) {
        pressedControl_ = control;
        pressWasDouble_ = secondOfDouble;
    }
    if (control != nullptr)
        control->MouseDown(button, shift, position.X - control->Left(), position.Y - control->Top());
}

void TForm::ButtonReleased(TPoint position, TMouseButton button) {
    if (followingPointer_) {
        // While following, releases of other buttons are ignored.
        if (button == followButton_)
            followingPointer_ = false;
        return;
    }
    if (moveArmed_ && button == moveButton_)
        moveArmed_ = false;
    if (button != mbLeft)
        return;
    TControl* pressed = pressedControl_;
    pressedControl_ = nullptr;
    SetMouseControl(ControlAtPos(position));
    // A click needs the release inside the rectangle of the control pressed, that control still
    // visible, and the press not the second of a double-click; only the rectangle is checked, not
    // which control is topmost there.
    if (pressed != nullptr && !pressWasDouble_ && pressed->Visible() &&
        pressed->BoundsRect().Contains(position))
        pressed->Click();
}

void TForm::CloseRequested() {
    if (Application != nullptr)
        Application->FormClosed(this);
}

bool TForm::KeyPressed(const TKeyPress& key) {
    // The copy lets handlers set Handled; the returned flag tells the system's window whether to
    // leave the key alone.
    TKeyPress press = key;
    if (OnKeyDown)
        CallHandler([&] { OnKeyDown(this, press); });
    if (!press.Handled && activeControl_ != nullptr)
        activeControl_->KeyDown(press);
    return press.Handled;
}

bool TForm::KeyReleased(const TKeyPress& key) {
    TKeyPress release = key;
    if (OnKeyUp)
        CallHandler([&] { OnKeyUp(this, release); });
    if (!release.Handled && activeControl_ != nullptr)
        activeControl_->KeyUp(release);
    return release.Handled;
}

void TForm::FocusChanged(TControl* focused) {
    // nullptr means the window itself took the focus; while active, the form passes it on to the
    // last control, or to the first that can take it.
    if (focused == nullptr) {
        TControl* last = activeControl_;
        activeControl_ = nullptr;
        if (active_)
            FocusControl(last);
        return;
    }
    // A control not on this form is not recorded.
    if (std::find(controls_.begin(), controls_.end(), focused) != controls_.end())
        activeControl_ = focused;
}

void TForm::FocusControl(TControl* preferred) {
    TControl* target = preferred != nullptr && preferred->CanFocus() ? preferred : nullptr;
    // Controls are searched bottom first, so the fallback is the lowest control in stacking order
    // that can take the focus.
    for (auto control = controls_.begin(); target == nullptr && control != controls_.end(); ++control) {
        if ((*control)->CanFocus())
            target = *control;
    }
    if (target != nullptr)
        target->SetFocus();
}

void TForm::ActivationChanged(bool active) {
    if (active == active_)
        return;
    active_ = active;
    // On deactivation, button releases may go to another window, so pending presses and moves are
    // dropped.
    if (active)
        FocusControl(activeControl_);
    else
        ForgetReleasedButtons(0);
    // The handler runs after the focus has been given back.
    const TNotifyEvent& handler = active ? OnActivate : OnDeactivate;
    if (handler)
        CallHandler([&] { handler(this); });
}

void TForm::SettingsChanged() {
    if (OnLocaleChange)
        CallHandler([this] { OnLocaleChange(this); });
}
