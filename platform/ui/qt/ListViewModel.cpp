/*
 * Answers Qt's questions about a list view's items straight from the view, storing no item data
 * itself. Rows are the view's items, column 0 shows an item's caption and each later column one of
 * its sub-items. The column count is kept apart, grown one column at a time by AddColumn.
 */
#include "platform/ui/qt/ListViewModel.h"

#include "platform/ui/ListView.h"

int TListViewModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : view_.Items().Count();
}

int TListViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant TListViewModel::data(const QModelIndex& index, int role) const {
    // Only the display role has text, and a row at or past the view's item count gives an empty
    // value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= view_.Items().Count())
        return QVariant();
    const TListItem& item = *view_.Items().Item(index.row());
    if (index.column() == 0)
        return QString::fromStdString(item.Caption());
    // Column c shows sub-item c - 1; an item with two sub-items leaves column 3 empty.
    const auto subItem = static_cast<std::size_t>(index.column() - 1);
    if (subItem >= item.SubItems().size())
        return QVariant();
    return QString::fromStdString(item.SubItems()[subItem]);
}

QVariant TListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromStdString(view_.Column(section).Caption);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

Qt::ItemFlags TListViewModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the caption column can be edited, and only while the view is not read-only.
    if (!view_.ReadOnly() && index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void TListViewModel::RowChanged(int row) {
    // Announces every column of the row; the empty index stands for the table's root.
    emit dataChanged(index(row, 0), index(row, columnCount({}) - 1));
}
