#pragma once

#include <QAccessibleWidget>
#include <map>
#include <vector>

class TControl;
class TForm;
class TFormWidget;

// A form as assistive technology sees it: a window whose children are its named picture buttons, its
// labels that lie over no such button (as static text), and its windowed controls, in stacking order.
class TAccessibleForm : public QAccessibleWidget {
public:
    explicit TAccessibleForm(TFormWidget* widget);
    ~TAccessibleForm() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    TForm& Form() const;
    // Whether control is still one of the form's controls.
    bool HasControl(const TControl* control) const;

private:
    std::vector<TControl*> ExposedControls() const;
    QAccessibleInterface* InterfaceOf(TControl* control) const;

    // The interfaces of graphic controls, made once and owned through Qt's registry of interfaces.
    mutable std::map<const TControl*, QAccessible::Id> graphicIds_;
};
