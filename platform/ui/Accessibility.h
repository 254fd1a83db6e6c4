#pragma once

#include "platform/ui/Geometry.h"

#include <string>
#include <vector>

class TControl;
class TForm;

enum class TAccessibleRole { None, PushButton, StaticText, List };

enum class TAccessibleAction { None, Press };

// One control as assistive technology reads it.
struct TAccessibleElement {
    TAccessibleRole role = TAccessibleRole::None;
    std::string name;
    std::string description;
    std::string value;
    TAccessibleAction defaultAction = TAccessibleAction::None;
    // Empty where the program gives none: each system then says its own word for the action.
    std::string actionName;
    std::string shortcut;
    // Hidden, or on a form that is not shown.
    bool invisible = false;
    // Under the pointer.
    bool hotTracked = false;
};

// What a form shows to assistive technology, the same on every system; each system's adapter only
// translates it. A picture with a click handler is a push button; a label that lies on such a button
// (above it in the stacking order, their rectangles meeting) is that button's caption and folds into
// it: the button is read by the caption where the program names it otherwise not, and the caption is
// not shown by itself. Other labels are static text whose value is their caption; windowed controls
// are shown as the system's own controls. Other pictures are decoration and not shown. The shown
// controls keep the stacking order, bottom first.
//
// It reads the form when made: make one for each question, so that nothing goes stale.
class TAccessibility {
public:
    explicit TAccessibility(const TForm& form);

    // The controls shown, bottom of the stacking order first.
    std::vector<TControl*> Exposed() const { return exposed_; }
    // The position of control among the shown ones, or -1.
    int IndexOf(const TControl* control) const;
    // A control that is not shown has role None and nothing else.
    TAccessibleElement Describe(const TControl& control) const;
    // The shown control at point (client coordinates): the topmost visible shown one there, or the
    // button beneath a caption there. None where the window's shape lets the pointer through.
    TControl* ControlAt(TPoint point) const;
    // The button that the label folds into, or nullptr.
    TControl* ButtonOf(const TControl& label) const;
    // Runs control's default action, as its click: false where it has none.
    bool DoDefaultAction(TControl& control) const;

private:
    TAccessibleRole RoleOf(const TControl& control) const;

    const TForm& form_;
    std::vector<TControl*> exposed_;
    // Each folded caption, with its button.
    std::vector<std::pair<const TControl*, TControl*>> captions_;
};
