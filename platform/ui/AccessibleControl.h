#pragma once

#include <QAccessibleInterface>

class TAccessibleForm;
class TControl;

// A graphic control of a form as assistive technology sees it: a named picture is a button whose
// press action clicks it, a label is static text. Everything is read from the control at the time
// of asking, so the interface never goes stale; once the control has left the form it is invalid.
class TAccessibleControl : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TAccessibleControl(const TAccessibleForm& form, TControl* control) : form_(form), control_(control) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // A picture with a name.
    static bool IsButton(const TControl* control);

private:
    const TAccessibleForm& form_;
    TControl* control_;
};
