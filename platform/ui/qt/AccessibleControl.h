#pragma once

#include "platform/ui/qt/AccessibleLeaf.h"

class TAccessibility;
class TAccessibleForm;
class TControl;
struct TAccessibleElement;

// A graphic control of a form as Qt's assistive technology sees it, translated from the shared rules
// (Accessibility.h). Everything is read at the time of asking, so the interface never goes stale; once
// the control is no longer shown it is invalid.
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
    QString localizedActionName(const QString& actionName) const override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
    void doAction(const QString& actionName) override;

private:
    TAccessibleElement Element() const;
    bool Pressable() const;

    const TAccessibleForm& form_;
    TControl* control_;
};
