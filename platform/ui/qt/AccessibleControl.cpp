/*
 * Answers Qt's accessibility queries for one drawn control. It asks TAccessibility for the
 * control's description each time and translates it into Qt's roles, texts, states and a single
 * press action. The control is valid only while the form interface is valid and TAccessibility's
 * IndexOf still finds the control. rect and state check this first, and doAction does nothing
 * while it is invalid.
 */
#include "platform/ui/qt/AccessibleControl.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/AccessibleForm.h"
#include "platform/ui/qt/QtFormWindow.h"

#include <QWidget>

// Gives an empty element when the form is gone, so texts are empty and the role is NoRole.
TAccessibleElement TAccessibleControl::Element() const {
    if (!form_.isValid())
        return {};
    return TAccessibility(form_.Form()).Describe(*control_);
}

// Decides whether the action interface and the press action are offered at all.
bool TAccessibleControl::Pressable() const {
    return Element().defaultAction == TAccessibleAction::Press;
}

bool TAccessibleControl::isValid() const {
    return form_.isValid() && TAccessibility(form_.Form()).IndexOf(control_) >= 0;
}

QWindow* TAccessibleControl::window() const {
    return form_.window();
}

QAccessibleInterface* TAccessibleControl::parent() const {
    // The form's destructor deletes its control interfaces, so the form never goes before them.
    // The cast is needed because Qt's parent() returns a non-const pointer.
    return const_cast<TAccessibleForm*>(&form_);
}

QString TAccessibleControl::text(QAccessible::Text kind) const {
    const TAccessibleElement element = Element();
    // Each text kind maps to one field of the element; any other kind is empty.
    switch (kind) {
    case QAccessible::Name:
        return QString::fromStdString(element.name);
    case QAccessible::Description:
        return QString::fromStdString(element.description);
    case QAccessible::Value:
        return QString::fromStdString(element.value);
    case QAccessible::Accelerator:
        return QString::fromStdString(element.shortcut);
    default:
        return {};
    }
}

// Bounds are in the form widget's coordinates. Only the top-left corner is mapped to the screen,
// and the size is kept.
QRect TAccessibleControl::rect() const {
    if (!isValid())
        return {};
    const TRect bounds = control_->BoundsRect();
    return QRect(QtWindowOf(form_.Form()).Widget()->mapToGlobal(QPoint(bounds.Left, bounds.Top)),
                 QSize(bounds.Width, bounds.Height));
}

QAccessible::Role TAccessibleControl::role() const {
    // Any role other than the three mapped ones, including None, becomes NoRole.
    switch (Element().role) {
    case TAccessibleRole::PushButton:
        return QAccessible::Button;
    case TAccessibleRole::StaticText:
        return QAccessible::StaticText;
    case TAccessibleRole::List:
        return QAccessible::List;
    case TAccessibleRole::None:
        break;
    }
    return QAccessible::NoRole;
}

QAccessible::State TAccessibleControl::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const TAccessibleElement element = Element();
    state.invisible = element.invisible;
    // A hidden control is reported both invisible and offscreen.
    state.offscreen = element.invisible;
    state.hotTracked = element.hotTracked;
    return state;
}

// The action interface is offered only while the control is pressable.
void* TAccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface && Pressable())
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList TAccessibleControl::actionNames() const {
    if (Pressable())
        return {pressAction()};
    return {};
}

QString TAccessibleControl::localizedActionName(const QString& actionName) const {
    const TAccessibleElement element = Element();
    // The element's own action name replaces Qt's name, for the press action only.
    if (actionName == pressAction() && !element.actionName.empty())
        return QString::fromStdString(element.actionName);
    return QAccessibleActionInterface::localizedActionName(actionName);
}

QStringList TAccessibleControl::keyBindingsForAction(const QString& actionName) const {
    const TAccessibleElement element = Element();
    // The shortcut also serves as the press action's key binding.
    if (actionName == pressAction() && !element.shortcut.empty())
        return {QString::fromStdString(element.shortcut)};
    return {};
}

// A press through assistive technology is a click, exactly as with the mouse; the handler runs inside
// the default exception handler like every other.
void TAccessibleControl::doAction(const QString& actionName) {
    if (actionName == pressAction() && isValid())
        TAccessibility(form_.Form()).DoDefaultAction(*control_);
}
