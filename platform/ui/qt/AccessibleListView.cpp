/*
 * Presents a QAbstractItemView as a list whose children are its model's rows. Row interfaces are
 * made on first asking, registered with Qt and kept by row number. Each row number therefore maps
 * to one interface until the list's interface is destroyed.
 */
#include "platform/ui/qt/AccessibleListView.h"

#include "platform/ui/qt/AccessibleListRow.h"

#include <QAbstractItemView>

TAccessibleListView::TAccessibleListView(QAbstractItemView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

TAccessibleListView::~TAccessibleListView() {
    for (const auto& [row, id] : rowIds_)
        QAccessible::deleteAccessibleInterface(id);
}

QAbstractItemView* TAccessibleListView::View() const {
    return static_cast<QAbstractItemView*>(widget());
}

int TAccessibleListView::childCount() const {
    // No model means no rows.
    const QAbstractItemModel* model = View()->model();
    return model != nullptr ? model->rowCount() : 0;
}

QAccessibleInterface* TAccessibleListView::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    auto found = rowIds_.find(index);
    if (found != rowIds_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* created = new TAccessibleListRow(*this, index);
    rowIds_[index] = QAccessible::registerAccessibleInterface(created);
    return created;
}

int TAccessibleListView::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [row, id] : rowIds_) {
        if (QAccessible::accessibleInterface(id) == child)
            return row < childCount() ? row : -1;
    }
    return -1;
}

QAccessibleInterface* TAccessibleListView::childAt(int x, int y) const {
    const QAbstractItemView* view = View();
    // Maps the screen point to viewport coordinates and gives the row of the cell there, or null
    // over empty space.
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* TAccessibleListView::focusChild() const {
    const QAbstractItemView* view = View();
    // Only while the view has keyboard focus and a current index.
    if (!view->hasFocus() || !view->currentIndex().isValid())
        return nullptr;
    return child(view->currentIndex().row());
}
