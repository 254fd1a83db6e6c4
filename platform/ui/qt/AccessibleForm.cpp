/*
 * Exposes a form's controls to Qt in the order TAccessibility's Exposed gives, asked anew on each
 * call. Windowed controls answer through Qt's interface of their widget. Drawn controls get a
 * TAccessibleControl, made on first asking and registered with Qt. The map keeps their ids, so
 * later calls return the same interface and the destructor deletes each one.
 */
#include "platform/ui/qt/AccessibleForm.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/AccessibleControl.h"
#include "platform/ui/qt/FormWidget.h"
#include "platform/ui/qt/QtFormWindow.h"
#include "platform/ui/qt/QtListView.h"

TAccessibleForm::TAccessibleForm(TFormWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

TAccessibleForm::~TAccessibleForm() {
    for (const auto& [control, id] : graphicIds_)
        QAccessible::deleteAccessibleInterface(id);
}

TForm& TAccessibleForm::Form() const {
    return static_cast<TFormWidget*>(widget())->Form();
}

// Returning the same interface for a control on every call is what lets indexOfChild match by
// pointer.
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
    return static_cast<int>(TAccessibility(Form()).Exposed().size());
}

QAccessibleInterface* TAccessibleForm::child(int index) const {
    const std::vector<TControl*> controls = TAccessibility(Form()).Exposed();
    if (index < 0 || index >= static_cast<int>(controls.size()))
        return nullptr;
    return InterfaceOf(controls[static_cast<std::size_t>(index)]);
}

int TAccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<TControl*> controls = TAccessibility(Form()).Exposed();
    // A linear search, which may also create interfaces for controls not asked for before.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (InterfaceOf(controls[i]) == child)
            return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* TAccessibleForm::childAt(int x, int y) const {
    const TForm& form = Form();
    // Maps the screen point to form coordinates, and TAccessibility picks the control there; null
    // where there is none.
    const QPoint local = QtWindowOf(form).Widget()->mapFromGlobal(QPoint(x, y));
    TControl* control = TAccessibility(form).ControlAt(TPoint{local.x(), local.y()});
    return control != nullptr ? InterfaceOf(control) : nullptr;
}
