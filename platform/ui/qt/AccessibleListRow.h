#pragma once

#include "platform/ui/qt/AccessibleLeaf.h"

class TAccessibleListView;

// One row of a list view as assistive technology sees it: a list item named by the texts of its
// columns, joined by commas; selecting it selects the row. Read from the view at the time of asking.
class TAccessibleListRow : public TAccessibleLeaf {
public:
    TAccessibleListRow(const TAccessibleListView& list, int row) : list_(list), row_(row) {}

    int Row() const { return row_; }

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    const TAccessibleListView& list_;
    int row_;
};
