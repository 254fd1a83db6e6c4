/*
 * Makes a list view's items and columns visible to Qt's item views through this table model, and
 * opens Qt's protected insert, remove and reset notices so that the rows' owner can announce each
 * change.
 */
#pragma once

#include <QAbstractTableModel>

class TListView;

// The Qt model over a list view's items; the items themselves stay in TListItems.
class TListViewModel : public QAbstractTableModel {
public:
    explicit TListViewModel(TListView& view) : view_(view) {}

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Each Begin must be followed by its End, and the view's counts must change between the two;
    // each pair covers exactly one row or column.
    void BeginAppend(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndAppend() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }
    void BeginClear() { beginResetModel(); }
    void EndClear() { endResetModel(); }
    void BeginColumns(int column) { beginInsertColumns(QModelIndex(), column, column); }
    void EndColumns() { endInsertColumns(); }
    void RowChanged(int row);

private:
    TListView& view_;
};
