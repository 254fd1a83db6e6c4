#include "platform/ui/qt/AccessibleForm.h"

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/qt/AccessibleControl.h"
#include "platform/ui/qt/FormWidget.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListView.h"

#include <algorithm>

TAccessibleForm::TAccessibleForm(TFormWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

TAccessibleForm::~TAccessibleForm() {
    for (const auto& [control, id] : graphicIds_)
        QAccessible::deleteAccessibleInterface(id);
}

TForm& TAccessibleForm::Form() const {
    return static_cast<TFormWidget*>(widget())->Form();
}

bool TAccessibleForm::HasControl(const TControl* control) const {
    const TForm& form = Form();
    for (int i = 0; i < form.ControlCount(); ++i) {
        if (form.Controls(i) == control)
            return true;
    }
    return false;
}

// A caption label that lies over a named picture button is part of that button (it raises the same
// handlers), so only the button is shown; the other labels are read as text.
std::vector<TControl*> TAccessibleForm::ExposedControls() const {
    std::vector<TControl*> exposed;
    std::vector<const TControl*> buttons;
    const TForm& form = Form();
    for (int i = 0; i < form.ControlCount(); ++i) {
        TControl* control = form.Controls(i);
        if (control->Windowed()) {
            exposed.push_back(control);
        } else if (TAccessibleControl::IsButton(control)) {
            exposed.push_back(control);
            buttons.push_back(control);
        } else if (dynamic_cast<const TLabel*>(control) != nullptr) {
            const bool onButton = std::any_of(buttons.begin(), buttons.end(), [&](const TControl* button) {
                return !button->BoundsRect().Intersected(control->BoundsRect()).Empty();
            });
            if (!onButton)
                exposed.push_back(control);
        }
    }
    return exposed;
}

QAccessibleInterface* TAccessibleForm::InterfaceOf(TControl* control) const {
    if (QWidget* child = QtWidgetOf(*control))
        return QAccessible::queryAccessibleInterface(child);
    auto found = graphicIds_.find(control);
    if (found != graphicIds_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* created = new TAccessibleControl(*this, control);
    graphicIds_[control] = QAccessible::registerAccessibleInterface(created);
    return created;
}

int TAccessibleForm::childCount() const {
    return static_cast<int>(ExposedControls().size());
}

QAccessibleInterface* TAccessibleForm::child(int index) const {
    const std::vector<TControl*> controls = ExposedControls();
    if (index < 0 || index >= static_cast<int>(controls.size()))
        return nullptr;
    return InterfaceOf(controls[static_cast<std::size_t>(index)]);
}

int TAccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<TControl*> controls = ExposedControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (InterfaceOf(controls[i]) == child)
            return static_cast<int>(i);
    }
    return -1;
}

// The child under a screen point is the topmost shown one there; a caption label, not shown itself,
// thereby answers for the button beneath it. Where the window's shape lets the mouse through, there is
// none.
QAccessibleInterface* TAccessibleForm::childAt(int x, int y) const {
    const TForm& form = Form();
    const QPoint global = QtWindowOf(form).Widget()->mapFromGlobal(QPoint(x, y));
    const TPoint local{global.x(), global.y()};
    if (form.ControlAtPos(local) == nullptr)
        return nullptr;
    const std::vector<TControl*> controls = ExposedControls();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if ((*control)->Visible() && (*control)->BoundsRect().Contains(local))
            return InterfaceOf(*control);
    }
    return nullptr;
}
