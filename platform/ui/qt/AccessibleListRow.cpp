/*
 * Answers for one row number of a list view. It reads the view's model and selection each time it
 * is asked, so the object follows whatever data sits in that row. A row is valid while the list is
 * valid and its number is below the current row count.
 */
#include "platform/ui/qt/AccessibleListRow.h"

#include "platform/ui/qt/AccessibleListView.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

bool TAccessibleListRow::isValid() const {
    // Removing rows from the model makes higher row numbers invalid; their objects are not
    // deleted.
    return list_.isValid() && row_ < list_.childCount();
}

QWindow* TAccessibleListRow::window() const {
    return list_.window();
}

QAccessibleInterface* TAccessibleListRow::parent() const {
    return const_cast<TAccessibleListView*>(&list_);
}

QString TAccessibleListRow::text(QAccessible::Text kind) const {
    if (!isValid() || kind != QAccessible::Name)
        return {};
    const QAbstractItemModel* model = list_.View()->model();
    QStringList cells;
    // Example: a row with the cells Name and Size reads as Name, Size.
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row_, column).data(Qt::DisplayRole).toString();
    return cells.join(QStringLiteral(", "));
}

QRect TAccessibleListRow::rect() const {
    if (!isValid())
        return {};
    const QAbstractItemView* view = list_.View();
    const QAbstractItemModel* model = view->model();
    QRect row;
    for (int column = 0; column < model->columnCount(); ++column)
        row |= view->visualRect(model->index(row_, column));
    return QRect(view->viewport()->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::State TAccessibleListRow::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QAbstractItemView* view = list_.View();
    const QModelIndex index = view->model()->index(row_, 0);
    state.selectable = true;
    state.selected = view->selectionModel() != nullptr && view->selectionModel()->isRowSelected(row_);
    state.focusable = true;
    state.focused = view->hasFocus() && view->currentIndex().row() == row_;
    // Invisible when the first column's cell lies outside the viewport, as when it has been
    // scrolled away.
    state.invisible = !view->viewport()->rect().intersects(view->visualRect(index));
    state.offscreen = state.invisible;
    return state;
}

void* TAccessibleListRow::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList TAccessibleListRow::actionNames() const {
    return {toggleAction()};
}

// Selecting through assistive technology goes the way of a click on the row, so the view tells its
// list view of the change as it does for the mouse and the keys.
void TAccessibleListRow::doAction(const QString& actionName) {
    if (actionName != toggleAction() || !isValid())
        return;
    QAbstractItemView* view = list_.View();
    const QModelIndex index = view->model()->index(row_, 0);
    // Toggles the row. A selected row is deselected; otherwise the selection is cleared and this
    // row alone is selected and made current.
    const bool selected = view->selectionModel()->isRowSelected(row_);
    view->selectionModel()->setCurrentIndex(
        index, (selected ? QItemSelectionModel::Deselect : QItemSelectionModel::ClearAndSelect) |
                   QItemSelectionModel::Rows);
}
