#include "platform/ui/qt/AccessibleControl.h"

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/qt/AccessibleForm.h"
#include "platform/ui/qt/FormWindow.h"

#include <QWidget>

bool TAccessibleControl::IsButton(const TControl* control) {
    const auto* image = dynamic_cast<const TImage*>(control);
    return image != nullptr && !image->AccessibleName().empty();
}

bool TAccessibleControl::isValid() const {
    return form_.isValid() && form_.HasControl(control_);
}

QWindow* TAccessibleControl::window() const {
    return form_.window();
}

QAccessibleInterface* TAccessibleControl::parent() const {
    return const_cast<TAccessibleForm*>(&form_);
}

QString TAccessibleControl::text(QAccessible::Text kind) const {
    if (!isValid() || kind != QAccessible::Name)
        return {};
    if (const auto* image = dynamic_cast<const TImage*>(control_))
        return QString::fromStdString(image->AccessibleName());
    if (const auto* label = dynamic_cast<const TLabel*>(control_))
        return QString::fromStdString(label->Caption());
    return {};
}

QRect TAccessibleControl::rect() const {
    if (!isValid())
        return {};
    const TRect bounds = control_->BoundsRect();
    return QRect(QtWindowOf(form_.Form()).Widget()->mapToGlobal(QPoint(bounds.Left, bounds.Top)),
                 QSize(bounds.Width, bounds.Height));
}

QAccessible::Role TAccessibleControl::role() const {
    if (!isValid())
        return QAccessible::NoRole;
    return IsButton(control_) ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State TAccessibleControl::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !control_->Visible() || !form_.Form().Showing();
    state.offscreen = state.invisible;
    state.hotTracked = form_.Form().MouseControl() == control_;
    return state;
}

void* TAccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface && isValid() && IsButton(control_))
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList TAccessibleControl::actionNames() const {
    if (isValid() && IsButton(control_))
        return {pressAction()};
    return {};
}

// A press through assistive technology is a click, exactly as with the mouse; the handler runs inside
// the default exception handler like every other.
void TAccessibleControl::doAction(const QString& actionName) {
    if (actionName == pressAction() && isValid() && IsButton(control_))
        control_->Click();
}
