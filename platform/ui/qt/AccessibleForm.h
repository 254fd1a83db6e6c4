#pragma once

#include <QAccessibleWidget>
#include <map>

class TControl;
class TForm;
class TFormWidget;

// A form as Qt's assistive technology sees it: a window whose children are the controls that the
// shared rules (Accessibility.h) show, in their order; windowed controls answer through their widgets.
class TAccessibleForm : public QAccessibleWidget {
public:
    explicit TAccessibleForm(TFormWidget* widget);
    ~TAccessibleForm() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    TForm& Form() const;

private:
    QAccessibleInterface* InterfaceOf(TControl* control) const;

    // The interfaces of graphic controls, made once and owned through Qt's registry of interfaces.
    mutable std::map<const TControl*, QAccessible::Id> graphicIds_;
};
