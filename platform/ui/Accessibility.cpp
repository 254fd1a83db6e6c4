/*
 * Builds, from one look at a form, the list of controls shown to assistive technology and the
 * captions folded into buttons. It then answers role, description, hit-test and action questions
 * from those two lists and the live form. The constructor walks the controls bottom first, so a
 * label can only fold into a button already seen beneath it. Describe depends on RoleOf, which
 * depends on the exposed list. ControlAt and the hot-tracking check map a caption to its button
 * through ButtonOf.
 */
#include "platform/ui/Accessibility.h"

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"

#include <algorithm>

namespace {

bool IsButton(const TControl& control) {
    // An image without a click handler is neither a button nor exposed; it counts as decoration.
    return dynamic_cast<const TImage*>(&control) != nullptr && static_cast<bool>(control.OnClick);
}

bool Meet(const TControl& one, const TControl& other) {
    // Two controls meet when the intersection of their bounds is not empty.
    return !one.BoundsRect().Intersected(other.BoundsRect()).Empty();
}

} // namespace

TAccessibility::TAccessibility(const TForm& form) : form_(form) {
    std::vector<TControl*> buttons;
    for (int i = 0; i < form.ControlCount(); ++i) {
        TControl* control = form.Controls(i);
        // Windowed controls are exposed whatever their type. Controls that are neither windowed,
        // buttons nor labels are left out.
        if (control->Windowed()) {
            exposed_.push_back(control);
        } else if (IsButton(*control)) {
            exposed_.push_back(control);
            buttons.push_back(control);
        } else if (dynamic_cast<const TLabel*>(control) != nullptr) {
            // Searching from the back picks the topmost earlier button the label meets. A label
            // that meets none stays exposed as static text.
            auto beneath = std::find_if(buttons.rbegin(), buttons.rend(),
                                        [&](const TControl* button) { return Meet(*button, *control); });
            if (beneath != buttons.rend())
                captions_.emplace_back(control, *beneath);
            else
                exposed_.push_back(control);
        }
    }
}

int TAccessibility::IndexOf(const TControl* control) const {
    auto found = std::find(exposed_.begin(), exposed_.end(), control);
    return found != exposed_.end() ? static_cast<int>(found - exposed_.begin()) : -1;
}

TControl* TAccessibility::ButtonOf(const TControl& label) const {
    for (const auto& [caption, button] : captions_) {
        if (caption == &label)
            return button;
    }
    return nullptr;
}

TAccessibleRole TAccessibility::RoleOf(const TControl& control) const {
    // Membership is checked first, so a folded caption or a decorative picture gets None even
    // though it is a label or an image.
    if (IndexOf(&control) < 0)
        return TAccessibleRole::None;
    if (control.Windowed())
        return dynamic_cast<const TListView*>(&control) != nullptr ? TAccessibleRole::List
                                                                   : TAccessibleRole::None;
    return IsButton(control) ? TAccessibleRole::PushButton : TAccessibleRole::StaticText;
}

TAccessibleElement TAccessibility::Describe(const TControl& control) const {
    TAccessibleElement element;
    element.role = RoleOf(control);
    if (element.role == TAccessibleRole::None)
        return element;
    const TAccessibleText& given = control.Accessible();
    element.name = given.name;
    element.description = given.description;
    switch (element.role) {
    case TAccessibleRole::PushButton:
        // The topmost caption names a button that the program does not name itself.
        for (auto caption = captions_.rbegin(); caption != captions_.rend() && element.name.empty();
             ++caption) {
            if (caption->second == &control)
                element.name = static_cast<const TLabel*>(caption->first)->Caption();
        }
        element.defaultAction = TAccessibleAction::Press;
        element.actionName = given.actionName;
        element.shortcut = given.shortcut;
        break;
    case TAccessibleRole::StaticText:
        // The cast holds because an exposed, non-windowed control that is not a button was
        // admitted only as a label.
        element.value = static_cast<const TLabel&>(control).Caption();
        if (element.name.empty())
            element.name = element.value;
        break;
    case TAccessibleRole::List:
    case TAccessibleRole::None:
        break;
    }
    // A control counts as invisible also when the whole form is not showing.
    element.invisible = !control.Visible() || !form_.Showing();
    const TControl* underPointer = form_.MouseControl();
    // Hovering a caption counts as hovering its button, because the caption is not exposed by
    // itself.
    element.hotTracked =
        underPointer != nullptr && (underPointer == &control || ButtonOf(*underPointer) == &control);
    return element;
}

TControl* TAccessibility::ControlAt(TPoint point) const {
    // The form's own hit test returning null means the window shape lets the point through.
    // Nothing is reported then, even where a control's rectangle lies.
    if (form_.ControlAtPos(point) == nullptr)
        return nullptr;
    // Walks from the top down so that the topmost match answers. Hidden controls, and unexposed
    // controls that are not captions, are passed over to whatever lies beneath.
    for (int i = form_.ControlCount() - 1; i >= 0; --i) {
        TControl* control = form_.Controls(i);
        if (!control->Visible() || !control->BoundsRect().Contains(point))
            continue;
        if (IndexOf(control) >= 0)
            return control;
        if (TControl* button = ButtonOf(*control))
            return button;
    }
    return nullptr;
}

bool TAccessibility::DoDefaultAction(TControl& control) const {
    // Only push buttons get Press, so labels, lists and unexposed controls return false without a
    // click.
    if (Describe(control).defaultAction != TAccessibleAction::Press)
        return false;
    control.Click();
    return true;
}
