#pragma once

#include <QAccessibleInterface>

class TAccessibleListView;

// One row of a list view as assistive technology sees it: a list item named by the texts of its
// columns, joined by commas; selecting it selects the row. Read from the view at the time of asking.
class TAccessibleListRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TAccessibleListRow(const TAccessibleListView& list, int row) : list_(list), row_(row) {}

    int Row() const { return row_; }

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
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const TAccessibleListView& list_;
    int row_;
};
