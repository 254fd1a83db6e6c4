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

    void BeginAppend(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndAppend() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemove() { endRemoveRows(); }
    void BeginClear() { beginResetModel(); }
    void EndClear() { endResetModel(); }
    // The view's new last column joins the model.
    void AddColumn() {
        beginInsertColumns(QModelIndex(), columns_, columns_);
        ++columns_;
        endInsertColumns();
    }
    void RowChanged(int row);

private:
    TListView& view_;
    int columns_ = 0;
};
