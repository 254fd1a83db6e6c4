#pragma once

#include <QAccessibleWidget>
#include <map>

class QAbstractItemView;

// A list view as assistive technology sees it: a list whose children are its rows, each read as the
// texts of its columns.
class TAccessibleListView : public QAccessibleWidget {
public:
    explicit TAccessibleListView(QAbstractItemView* view);
    ~TAccessibleListView() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAbstractItemView* View() const;

private:
    // The interfaces of rows, made on first asking, one per row number.
    mutable std::map<int, QAccessible::Id> rowIds_;
};
