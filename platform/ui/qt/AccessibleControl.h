#pragma once

#include "platform/ui/qt/AccessibleLeaf.h"

class TAccessibleForm;
class TControl;

// A graphic control of a form as assistive technology sees it: a named picture is a button whose
// press action clicks it, a label is static text. Everything is read from the control at the time
// of asking, so the interface never goes stale; once the control has left the form it is invalid.
class TAccessibleControl : public TAccessibleLeaf {
public:
    TAccessibleControl(const TAccessibleForm& form, TControl* control) : form_(form), control_(control) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // A picture with a name.
    static bool IsButton(const TControl* control);

private:
    const TAccessibleForm& form_;
    TControl* control_;
};
